/*
 * Runs the file and folder pickers and turns their answers into GBK text. Input strings are
 * converted to wide characters first, and the file picker's text keeps its embedded zeros through
 * conversion because they separate the entries. OpenFilesDialog hands its raw answer to
 * ChosenPaths, which builds the full paths, while BrowseFolderDialog releases its COM state and
 * item list through two scope holders.
 */
#include "modules/playlist/playlist/dialogs.h"

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <vector>

#include "common/gbk_scan.h"
#include "common/text_convert.h"

namespace quavio::playlist {

namespace {

// Room for thousands of chosen files.
constexpr DWORD kFileBufferBytes = 1 << 20;

// Initialising a thread that already has COM in this mode gives S_FALSE, which counts as success
// and must be balanced too; a failed call must not be.
struct ComScope {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope() {
        if (SUCCEEDED(hr)) CoUninitialize();
    }
};

struct PidlHolder {
    LPITEMIDLIST pidl = nullptr;
    ~PidlHolder() {
        if (pidl) CoTaskMemFree(pidl);
    }
};

bool EndsWithBackslash(const std::string& s) {
    size_t at = LastByteOutsideDbcs(s, '\\');
    return at != std::string::npos && at + 1 == s.size();
}

// The data value is BROWSEINFOW's lParam, zero when no start folder was given. TRUE tells the
// dialog that it is a path string and not an item list.
int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
    if (msg == BFFM_INITIALIZED && data != 0) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

}  // namespace

std::string OpenFilesDialog(HWND owner, const std::string& title, const std::string& filter,
                            const std::string& start_folder) {
    std::string filter_z = filter;
    // A trail byte may be 0x7C: only single-byte '|' separates.
    for (size_t at = FirstByteOutsideDbcs(filter_z, '|'); at != std::string::npos;
         at = FirstByteOutsideDbcs(filter_z, '|', at + 1))
        filter_z[at] = '\0';
    // One zero ends the last pattern and the second ends the whole filter list.
    filter_z.append(2, '\0');
    const std::wstring wide_filter = GbkToWide(filter_z);
    const std::wstring wide_title = GbkToWide(title);
    const std::wstring wide_start = GbkToWide(start_folder);
    std::vector<wchar_t> buffer(kFileBufferBytes / sizeof(wchar_t), L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = wide_filter.c_str();
    ofn.lpstrFile = buffer.data();
    // Counted in characters, not bytes: 1048576 / 2 = 524288.
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = wide_title.c_str();
    ofn.lpstrInitialDir = start_folder.empty() ? nullptr : wide_start.c_str();
    ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&ofn)) return std::string();
    // The names end in two zero units; converted whole, the zeros stay.
    size_t used = 0;
    while (used + 1 < buffer.size() && (buffer[used] != L'\0' || buffer[used + 1] != L'\0')) ++used;
    // used stops at the first of the two closing zeros, so used + 1 keeps the last name's own
    // terminator.
    std::string names = WideToGbk(std::wstring_view(buffer.data(), used + 1));
    names.append(2, '\0');
    return ChosenPaths(names.c_str());
}

std::string ChosenPaths(const char* buffer) {
    // One file: its full path. Several: the folder, then each name.
    const char* p = buffer;
    std::string first = p;
    if (first.empty()) return first;
    p += first.size() + 1;
    // A second zero right after the first string means a single file, already a full path.
    if (*p == '\0') return first;
    std::string folder = EndsWithBackslash(first) ? first : first + "\\";
    std::string out;
    while (*p != '\0') {
        std::string name = p;
        if (!out.empty()) out += "\r\n";
        out += folder + name;
        p += name.size() + 1;
    }
    return out;
}

std::string BrowseFolderDialog(HWND owner, const std::string& title, UINT flags,
                               const std::string& start_folder) {
    ComScope com;
    const std::wstring wide_title = GbkToWide(title);
    const std::wstring wide_start = GbkToWide(start_folder);
    BROWSEINFOW bi = {};
    bi.hwndOwner = owner;
    bi.lpszTitle = wide_title.c_str();
    bi.ulFlags = flags;
    bi.lpfn = BrowseCallback;
    bi.lParam = start_folder.empty() ? 0 : reinterpret_cast<LPARAM>(wide_start.c_str());
    // Declared after com, so the item list is freed before COM is uninitialised.
    PidlHolder chosen;
    chosen.pidl = SHBrowseForFolderW(&bi);
    if (chosen.pidl == nullptr) return std::string();
    wchar_t path[MAX_PATH * 2] = {};
    // Fails for shell items that have no file system path; the caller then sees the same empty
    // string as for a cancel.
    if (!SHGetPathFromIDListW(chosen.pidl, path)) return std::string();
    return Trim(WideToGbk(path));
}

}  // namespace quavio::playlist
