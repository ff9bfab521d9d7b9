// system_probe: looks at and drives the running Quavio from outside, as a
// user's input would arrive (posted messages), for the end-to-end driver.
//   opacity               the layered alpha the main window shows
//   windows               the process's top-level windows in z-order, top first:
//                         handle class visible topmost owner x y w h text (UTF-8)
//   type <utf-8 hex>      clicks into the search box and types the text
//   key <vk>              a key press in the search box
//   search-text           the search box's text (UTF-8)
//   row-dblclick <row>    double-clicks the title of a result row (from 1)
//   row-click <row> <x>   clicks a result row at x (595 is the add cell)
//   list-dblclick <row>   double-clicks a row of the playlist (from 1)
//   responsive <ms>       for ms milliseconds, asks the main window every 50 ms
//                         to answer a message; prints the longest answer in ms
//   play-mode <n>         clicks play mode button n of the player bar (from 1)
//   caption <n>           clicks caption button n from the right (3 layout)
//   tray <message>        the tray icon's callback with a mouse message
//   menu-pick <n>         picks item n (from 1) of the pop-up menu that opens
//   respond <seconds>     sends WM_NULL to the main window every 50 ms for that
//                         long; prints the longest answer time in ms, the
//                         number of samples and when the longest began (ms)
//   acp                   the system ANSI code page this process runs under
//   list-rect             the result list's rectangle on the screen: x y w h
//   child-rect <top> <child>  (UTF-8 hex texts) the screen rectangle of the
//                         visible window named child inside the visible
//                         top-level window named top
//   grid <top>            (UTF-8 hex) the report list inside the top-level
//                         window named top, as the list itself reads it back:
//                         "visible <0|1>", then per row
//                         row<TAB>n<TAB>progress of cell 4<TAB>cells 1-5
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/forms/messages.h"

namespace {

// The lyrics line windows can carry the same text when idle.
HWND Main() { return FindWindowW(L"QuavioFormsWindow", L"Quavio"); }

HWND Host(HWND main) { return FindWindowExW(main, nullptr, L"QuavioFormsWindow", L"QuavioSkinHost"); }

HWND SearchBox(HWND main) { return FindWindowExW(Host(main), nullptr, L"Edit", nullptr); }

std::string Utf8(const std::wstring& w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring FromHexUtf8(const char* hex) {
    std::string bytes;
    for (const char* p = hex; p[0] && p[1]; p += 2) bytes.push_back(char(strtoul(std::string(p, 2).c_str(), nullptr, 16)));
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), int(bytes.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), int(bytes.size()), &out[0], n);
    return out;
}

struct Listing {
    DWORD pid;
    std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND w, LPARAM lp) {
    auto* l = reinterpret_cast<Listing*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == l->pid) l->windows.push_back(w);
    return TRUE;
}

int Windows(HWND main) {
    Listing l{};
    GetWindowThreadProcessId(main, &l.pid);
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&l));
    for (HWND w : l.windows) {
        wchar_t cls[128] = {}, text[512] = {};
        GetClassNameW(w, cls, 128);
        SendMessageTimeoutW(w, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, nullptr);
        RECT r{};
        GetWindowRect(w, &r);
        const LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
        printf("%lu %s %d %d %lu %ld %ld %ld %ld %s\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(w)),
               Utf8(cls).c_str(), IsWindowVisible(w) ? 1 : 0, (ex & WS_EX_TOPMOST) ? 1 : 0,
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(GetWindow(w, GW_OWNER))), r.left, r.top,
               r.right - r.left, r.bottom - r.top, Utf8(text).c_str());
    }
    return 0;
}

void Click(HWND w, int x, int y, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    PostMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PostMessageW(w, down, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(w, up, 0, MAKELPARAM(x, y));
}

int Type(HWND main, const char* hex) {
    HWND box = SearchBox(main);
    if (!box) return 3;
    Click(box, 5, 5);
    for (wchar_t c : FromHexUtf8(hex)) PostMessageW(box, WM_CHAR, c, 1);
    return 0;
}

int Key(HWND main, int vk) {
    HWND box = SearchBox(main);
    if (!box) return 3;
    PostMessageW(box, WM_KEYDOWN, vk, 1);
    PostMessageW(box, WM_KEYUP, vk, 0xC0000001);
    return 0;
}

// The result list: the biggest child of the panel the program embeds at (280, 60).
// The list inside the module panel at (left, top) of the host: its child at
// least min_width x min_height.
HWND ListInPanel(HWND main, int left, int top, int min_width, int min_height) {
    HWND host = Host(main);
    for (HWND c = GetWindow(host, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&r), 2);
        if (r.left != left || r.top != top) continue;
        for (HWND l = GetWindow(c, GW_CHILD); l; l = GetWindow(l, GW_HWNDNEXT)) {
            RECT lr;
            GetClientRect(l, &lr);
            if (lr.right > min_width && lr.bottom > min_height) return l;
        }
    }
    return nullptr;
}

HWND ResultList(HWND main) { return ListInPanel(main, 280, 60, 600, 500); }

// The playlist's report list.
HWND PlaylistList(HWND main) { return ListInPanel(main, 1, 60, 200, 400); }

int RowDoubleClick(HWND main, int row) {
    HWND list = ResultList(main);
    if (!list) return 3;
    const LPARAM at = MAKELPARAM(160, 30 + (row - 1) * 30 + 15);
    PostMessageW(list, WM_MOUSEMOVE, 0, at);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    return 0;
}

int RowClick(HWND main, int row, int x) {
    HWND list = ResultList(main);
    if (!list) return 3;
    Click(list, x, 30 + (row - 1) * 30 + 15);
    return 0;
}

int ListDoubleClick(HWND main, int row) {
    HWND list = PlaylistList(main);
    if (!list) return 3;
    const LPARAM at = MAKELPARAM(100, 30 + (row - 1) * 30 + 15);  // below the 30-pixel header
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    return 0;
}

// As a user's input waits: the longest time the window takes to answer.
int Responsive(HWND main, int ms) {
    DWORD longest = 0;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(ms)) {
        const DWORD sent = GetTickCount();
        DWORD_PTR answer = 0;
        const bool answered = SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer) != 0;
        const DWORD took = answered ? GetTickCount() - sent : 10000;
        if (took > longest) longest = took;
        Sleep(50);
    }
    printf("%lu\n", static_cast<unsigned long>(longest));
    return 0;
}

struct Wanted {
    RECT rect;
    HWND found;
};

BOOL CALLBACK FindAt(HWND w, LPARAM lp) {
    auto* want = reinterpret_cast<Wanted*>(lp);
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    if (EqualRect(&r, &want->rect) && IsWindowVisible(w)) want->found = w;
    return TRUE;
}

// The five mode buttons sit 28 pixels apart from (616, 32) in the bar.
int PlayMode(HWND main, int n) {
    const int left = 616 + (n - 1) * 28;
    Wanted want{{left, 32, left + 18, 32 + 14}, nullptr};
    EnumChildWindows(Host(main), FindAt, reinterpret_cast<LPARAM>(&want));
    if (!want.found) return 3;
    Click(want.found, 9, 7);
    return 0;
}

int Caption(HWND main, int n) {
    HWND host = Host(main);
    if (!host) return 3;
    RECT c;
    GetClientRect(host, &c);
    Click(host, c.right - 8 - 14 - n * 30, 20);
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
    for (int i = 0; i < n; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    return 0;
}

std::wstring TextOf(HWND w) {
    wchar_t text[1024] = {};
    SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, nullptr);
    return text;
}

// The top-level window of the program's process with this text, visible
// ones first.
HWND TopWindow(HWND main, const std::wstring& text) {
    Listing l{};
    GetWindowThreadProcessId(main, &l.pid);
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&l));
    HWND hidden = nullptr;
    for (HWND w : l.windows) {
        if (TextOf(w) != text) continue;
        if (IsWindowVisible(w)) return w;
        if (!hidden) hidden = w;
    }
    return hidden;
}

struct ChildSearch {
    std::wstring text;
    bool want_list;
    HWND found;
};

BOOL CALLBACK FindChild(HWND w, LPARAM lp) {
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    if (s->want_list) {
        DWORD_PTR rows = 0;
        if (SendMessageTimeoutW(w, quavio::forms::kMsgListRowCount, 0, 0, SMTO_ABORTIFHUNG, 1000, &rows) && rows > 0) {
            s->found = w;
            return FALSE;
        }
    } else if (IsWindowVisible(w) && TextOf(w) == s->text) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

int PrintRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

int ListRect(HWND main) {
    HWND list = ResultList(main);
    return list ? PrintRect(list) : 3;
}

int ChildRect(HWND main, const char* top_hex, const char* child_hex) {
    HWND top = TopWindow(main, FromHexUtf8(top_hex));
    if (!top || !IsWindowVisible(top)) return 3;
    ChildSearch s{FromHexUtf8(child_hex), false, nullptr};
    EnumChildWindows(top, FindChild, reinterpret_cast<LPARAM>(&s));
    return s.found ? PrintRect(s.found) : 4;
}

int Grid(HWND main, const char* top_hex) {
    HWND top = TopWindow(main, FromHexUtf8(top_hex));
    if (!top) return 3;
    ChildSearch s{L"", true, nullptr};
    EnumChildWindows(top, FindChild, reinterpret_cast<LPARAM>(&s));
    if (!s.found) return 4;
    printf("visible %d\n", IsWindowVisible(top) ? 1 : 0);
    DWORD_PTR rows = 0;
    SendMessageTimeoutW(s.found, quavio::forms::kMsgListRowCount, 0, 0, SMTO_ABORTIFHUNG, 1000, &rows);
    for (int row = 1; row < static_cast<int>(rows); ++row) {
        std::string line = "row\t" + std::to_string(row);
        std::string cells;
        DWORD_PTR progress = 0;
        for (int column = 1; column <= 5; ++column) {
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(s.found, quavio::forms::kMsgListSelectCell, row, column, SMTO_ABORTIFHUNG, 1000,
                                &answer);
            if (column == 4) progress = answer;
            cells += "\t" + Utf8(TextOf(s.found));
        }
        printf("%s\t%d%s\n", line.c_str(), static_cast<int>(progress) - 1, cells.c_str());
    }
    return 0;
}

}  // namespace

int Respond(HWND main, double seconds) {
    DWORD end = GetTickCount() + DWORD(seconds * 1000);
    const DWORD start = GetTickCount();
    DWORD longest = 0, longest_at = 0;
    int samples = 0;
    while (GetTickCount() < end) {
        DWORD t0 = GetTickCount();
        DWORD_PTR r = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
        DWORD took = GetTickCount() - t0;
        if (took > longest) {
            longest = took;
            longest_at = t0 - start;
        }
        ++samples;
        Sleep(50);
    }
    printf("%lu %d %lu\n", static_cast<unsigned long>(longest), samples, static_cast<unsigned long>(longest_at));
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (std::string(argv[1]) == "acp") return printf("%u\n", GetACP()) > 0 ? 0 : 1;
    HWND main = Main();
    if (!main) return 1;
    const std::string cmd = argv[1];
    const char* arg = argc > 2 ? argv[2] : nullptr;
    if (cmd == "windows") return Windows(main);
    if (cmd == "search-text") {
        wchar_t text[512] = {};
        SendMessageTimeoutW(SearchBox(main), WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000,
                            nullptr);
        printf("%s\n", Utf8(text).c_str());
        return 0;
    }
    if (cmd == "opacity") {
        BYTE alpha = 255;
        DWORD flags = 0;
        if (!GetLayeredWindowAttributes(main, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) alpha = 255;
        printf("%d\n", alpha);
        return 0;
    }
    if (cmd == "list-rect") return ListRect(main);
    if (!arg) return 2;
    if (cmd == "type") return Type(main, arg);
    if (cmd == "key") return Key(main, atoi(arg));
    if (cmd == "row-dblclick") return RowDoubleClick(main, atoi(arg));
    if (cmd == "row-click" && argc > 3) return RowClick(main, atoi(arg), atoi(argv[3]));
    if (cmd == "list-dblclick") return ListDoubleClick(main, atoi(arg));
    if (cmd == "responsive") return Responsive(main, atoi(arg));
    if (cmd == "play-mode") return PlayMode(main, atoi(arg));
    if (cmd == "caption") return Caption(main, atoi(arg));
    if (cmd == "tray") return Tray(main, static_cast<UINT>(strtoul(arg, nullptr, 0)));
    if (cmd == "menu-pick") return MenuPick(atoi(arg));
    if (cmd == "child-rect" && argc > 3) return ChildRect(main, arg, argv[3]);
    if (cmd == "grid" && arg) return Grid(main, arg);
    if (cmd == "respond") return Respond(main, atof(arg));
    return 2;
}
