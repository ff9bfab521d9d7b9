#include "modules/playlist/playlist/windows_outside.h"

#include <intrin.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "common/file_io.h"
#include "common/paths.h"
#include "common/text_convert.h"
#include "modules/contract/names.h"
#include "modules/playlist/playlist/dialogs.h"
#include "platform/forms/message_box.h"

namespace quavio::playlist {

namespace {

const char kCaption[] = "播放列表";

struct ItemList {
    PIDLIST_ABSOLUTE pidl;
    ~ItemList() {
        if (pidl) ILFree(pidl);
    }
};

struct ComScope {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope() {
        if (SUCCEEDED(hr)) CoUninitialize();
    }
};

}  // namespace

void WindowsOutside::Play(const std::string& title, const std::string& address, const std::string& lyrics) {
    binder_.Call(names::kPlaycoreDll, names::kPlayPlay, title.c_str(), address.c_str(), lyrics.c_str(), "");
}

void WindowsOutside::RefreshHost() {
    if (IsWindow(host_)) RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

uint32_t WindowsOutside::Tick() { return static_cast<uint32_t>(__rdtsc()); }

std::string WindowsOutside::DataFolder() { return DataRoot(); }

bool WindowsOutside::FileExists(const std::string& path) { return PathExists(path); }

void WindowsOutside::ShowInFolder(const std::string& path) {
    ComScope com;
    ItemList item{ILCreateFromPathW(GbkToWide(path).c_str())};
    if (item.pidl != nullptr) SHOpenFolderAndSelectItems(item.pidl, 0, nullptr, 0);
}

void WindowsOutside::OpenAddress(const std::string& url) {
    ShellExecuteW(nullptr, L"open", GbkToWide(url).c_str(), L"", L"", SW_SHOWNORMAL);
}

bool WindowsOutside::RemoveFile(const std::string& path) { return quavio::RemoveFile(path); }

std::vector<std::string> WindowsOutside::ListFolder(const std::string& folder) {
    return ListFiles(folder, "*.*");
}

bool WindowsOutside::AskYesNo(const std::string& text) {
    return forms::ShowMessageBox(owner_, text, kCaption, MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void WindowsOutside::ShowError(const std::string& text) {
    forms::ShowMessageBox(owner_, text, kCaption, MB_OK | MB_ICONERROR);
}

void WindowsOutside::FatalOpenFailure(const std::string& text) {
    forms::ShowMessageBox(nullptr, text, kCaption, MB_OK | MB_ICONERROR);
    ExitProcess(0);
}

std::string WindowsOutside::ChooseFiles(const std::string& title, const std::string& filter,
                                        const std::string& start_folder) {
    return OpenFilesDialog(owner_, title, filter, start_folder);
}

std::string WindowsOutside::ChooseFolder(const std::string& title, const std::string& start_folder) {
    return BrowseFolderDialog(owner_, title, BIF_EDITBOX | BIF_NEWDIALOGSTYLE, start_folder);
}

}  // namespace quavio::playlist
