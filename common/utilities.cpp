#include "common/utilities.h"

#include <commdlg.h>
#include <shlwapi.h>

#include <vector>

#include "common/file_io.h"
#include "common/gbk_scan.h"
#include "common/text_convert.h"
#include "common/win_handle.h"

namespace quavio {

std::string OpenFileDlg(const std::string& title, const std::string& filter, HWND owner,
                        const std::string& start_folder) {
    // "name|pattern|..." with every '|' a NUL and a double NUL at the end.
    std::string list = filter;
    for (size_t i = 0; (i = FirstByteOutsideDbcs(list, '|', i)) != std::string::npos; ++i) list[i] = '\0';
    list.append(2, '\0');
    const std::wstring wide_list = GbkToWide(list);
    const std::wstring wide_title = GbkToWide(title);
    const std::wstring wide_start = GbkToWide(start_folder);
    std::vector<wchar_t> file(1024, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = wide_list.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = start_folder.empty() ? nullptr : wide_start.c_str();
    ofn.lpstrTitle = wide_title.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&ofn)) return std::string();
    return WideToGbk(file.data());
}

bool FileExists(const std::string& path) { return PathExists(path); }

namespace {

std::string NamePart(const std::string& path) {
    size_t cut = std::string::npos;
    for (char sep : {'\\', '/', ':'}) {
        size_t at = LastByteOutsideDbcs(path, sep);
        if (at != std::string::npos && (cut == std::string::npos || at > cut)) cut = at;
    }
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::string FileExtension(const std::string& path) {
    std::string name = NamePart(path);
    size_t dot = LastByteOutsideDbcs(name, '.');
    if (dot == std::string::npos) return std::string();
    std::string ext = name.substr(dot);
    if (ext.find(' ') != std::string::npos) return std::string();
    return ext;
}

std::string FileTitle(const std::string& path, bool keep_extension) {
    std::string name = NamePart(path);
    if (keep_extension) return name;
    return name.substr(0, name.size() - FileExtension(name).size());
}

bool PumpWaitingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

void DelayPumping(int amount, int unit) {
    long long factor = unit == kMilliseconds ? 1 : unit == kSeconds ? 1000 : unit == kMinutes ? 60000
                     : unit == kHours        ? 3600000
                                             : unit;
    long long ms = static_cast<long long>(amount) * factor;
    if (ms <= 0) {
        PumpWaitingMessages();
        return;
    }
    ScopedHandle timer(CreateWaitableTimerA(nullptr, TRUE, nullptr));
    if (!timer) return;
    LARGE_INTEGER due;
    due.QuadPart = -ms * 10000;
    if (!SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) return;
    HANDLE h = timer.get();
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_ALLINPUT);
        if (r != WAIT_OBJECT_0 + 1) break;  // the timer fired, or the wait failed
        if (!PumpWaitingMessages()) break;
    }
}

bool MouseInWindowTick(int left, int top, int width, int height) {
    POINT p = {0, 0};
    GetCursorPos(&p);
    return PointOutsideRect(p.x, p.y, left, top, width, height);
}

void EmbedAsChild(HWND parent, HWND window, int x, int y, int width, int height) {
    SetParent(window, parent);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    LONG changed = (style & ~static_cast<LONG>(WS_POPUP)) | WS_CHILD;
    if (changed != style) SetWindowLongA(window, GWL_STYLE, changed);
    if (width < 0 || height < 0) {
        RECT r = {};
        GetWindowRect(window, &r);
        if (width < 0) width = r.right - r.left;
        if (height < 0) height = r.bottom - r.top;
    }
    MoveWindow(window, x, y, width, height, TRUE);
}

}  // namespace quavio
