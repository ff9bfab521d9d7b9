// probe: looks at and pokes the running Quavio main window from outside.
//   probe visible             1 when the main window is visible, else 0
//   probe opacity             the layered alpha the main window shows
//   probe caption <n>         clicks caption button n counted from the right
//                             (0 close, 1 settings, 2 skin, 3 layout)
//   probe tray <message>      the tray icon's callback with a mouse message
//   probe menu-pick <n>       picks item n (from 1, separators not counted)
//                             of the pop-up menu that opens
//   probe search-text         the search box's text
//   probe search-focus        focuses the search box
//   probe handle [desktop]    the main window's (or the desktop's) handle in decimal
//   probe foreground          1 when the main window is the foreground window
//   probe minimise            minimises the main window
//   probe iconic              1 when the main window is minimised, else 0
//   probe hotkey-free <mods> <vk>   1 when no program holds the combination
//                             (MOD_* flags and a virtual-key code), else 0
//   probe lock-instance-event  takes every right to the running instance's
//                             named event away, as if it ran with more rights
//   probe end-session <query|1|0>   sends WM_QUERYENDSESSION (prints the
//                             answer) or WM_ENDSESSION with that wParam
#include <windows.h>
#include <aclapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "common/text_convert.h"
#include "platform/forms/messages.h"

namespace {

HWND Main() { return FindWindowW(nullptr, L"Quavio"); }

HWND Host(HWND main) { return FindWindowExW(main, nullptr, L"QuavioFormsWindow", L"QuavioSkinHost"); }

HWND SearchBox(HWND main) {
    // The only native edit under the skin host.
    return FindWindowExW(Host(main), nullptr, L"Edit", nullptr);
}

int Caption(HWND main, int n) {
    HWND host = Host(main);
    if (!host) return 3;
    RECT c;
    GetClientRect(host, &c);
    const int x = c.right - 8 - 14 - n * 30;
    const int y = 20;
    PostMessageW(host, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PostMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(host, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    return 0;
}

int Tray(HWND main, UINT mouse) {
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    int sent = 0;
    for (HWND parent : {HWND_MESSAGE, static_cast<HWND>(nullptr)}) {
        HWND w = nullptr;
        while ((w = FindWindowExW(parent, w, L"QuavioFormsWindow", nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner != pid || w == main) continue;
            PostMessageW(w, quavio::forms::kMsgTrayCallback, 1, mouse);
            ++sent;
        }
    }
    return sent ? 0 : 4;
}

int MenuPick(int n) {
    HWND menu = nullptr;
    for (int i = 0; i < 100 && !menu; ++i) {
        menu = FindWindowW(L"#32768", nullptr);
        if (!menu) Sleep(50);
    }
    if (!menu) return 5;
    // Keyboard moves skip separators: the first Down highlights item 1.
    for (int i = 0; i < n; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (std::string(argv[1]) == "handle" && argc > 2) {
        printf("%d\n", static_cast<int>(reinterpret_cast<intptr_t>(GetDesktopWindow())));
        return 0;
    }
    if (std::string(argv[1]) == "lock-instance-event") {
        HANDLE event = OpenEventW(WRITE_DAC, FALSE, L"Quavio-530418862-kugou");
        if (!event) return 6;
        // An empty DACL grants nothing to anybody.
        ACL empty;
        InitializeAcl(&empty, sizeof(empty), ACL_REVISION);
        const DWORD set = SetSecurityInfo(event, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                          nullptr, &empty, nullptr);
        CloseHandle(event);
        return set == ERROR_SUCCESS ? 0 : 7;
    }
    HWND main = Main();
    if (!main) return 1;
    const std::string cmd = argv[1];
    if (cmd == "handle") {
        printf("%d\n", static_cast<int>(reinterpret_cast<intptr_t>(main)));
    } else if (cmd == "foreground") {
        printf("%d\n", GetForegroundWindow() == main ? 1 : 0);
    } else if (cmd == "minimise") {
        ShowWindowAsync(main, SW_MINIMIZE);
    } else if (cmd == "iconic") {
        printf("%d\n", IsIconic(main) ? 1 : 0);
    } else if (cmd == "hotkey-free" && argc > 3) {
        const UINT mods = static_cast<UINT>(strtoul(argv[2], nullptr, 0));
        const UINT vk = static_cast<UINT>(strtoul(argv[3], nullptr, 0));
        const bool free = RegisterHotKey(nullptr, 0x7F00, mods, vk) != FALSE;
        if (free) UnregisterHotKey(nullptr, 0x7F00);
        printf("%d\n", free ? 1 : 0);
    } else if (cmd == "end-session" && argc > 2) {
        const std::string what = argv[2];
        DWORD_PTR answer = 0;
        if (what == "query") {
            SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000,
                                &answer);
            printf("%d\n", static_cast<int>(answer));
        } else {
            SendMessageTimeoutW(main, WM_ENDSESSION, what == "1" ? TRUE : FALSE, ENDSESSION_LOGOFF,
                                SMTO_ABORTIFHUNG, 20000, &answer);
        }
    } else if (cmd == "visible") {
        printf("%d\n", IsWindowVisible(main) ? 1 : 0);
    } else if (cmd == "opacity") {
        BYTE alpha = 255;
        DWORD flags = 0;
        if (!GetLayeredWindowAttributes(main, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA))
            alpha = 255;
        printf("%d\n", alpha);
    } else if (cmd == "caption" && argc > 2) {
        return Caption(main, atoi(argv[2]));
    } else if (cmd == "tray" && argc > 2) {
        return Tray(main, static_cast<UINT>(strtoul(argv[2], nullptr, 0)));
    } else if (cmd == "menu-pick" && argc > 2) {
        return MenuPick(atoi(argv[2]));
    } else if (cmd == "search-text") {
        wchar_t text[512] = {};
        SendMessageW(SearchBox(main), WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
        printf("%s\n", quavio::WideToGbk(text).c_str());
    } else if (cmd == "search-focus") {
        // The box's own thread must set the focus: click into it.
        HWND box = SearchBox(main);
        PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    } else {
        return 2;
    }
    return 0;
}
