// Listdeck's failures end the process after an error box: the host runs as
// a child process, the test reads and dismisses the box and checks the exit
// code. An empty table still opens the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Child {
    PROCESS_INFORMATION pi{};
    // The quotes keep a folder with spaces as one argument. The folder is also the child's current
    // directory, so relative file names resolve there.
    bool Start(const std::string& folder, const char* mode) {
        std::string cmd = "\"" + folder + "\\listdeck_host.exe\" " + mode;
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        return CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi);
    }
    // A failed ASSERT returns early with the child still running; the zero wait detects that and
    // ends it, so no host outlives its test. The handle stays null when Start failed.
    ~Child() {
        if (pi.hProcess) {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
    }
    DWORD Wait(DWORD ms = 20000) {
        // A timeout yields 0xDEAD, which fails the callers' comparison with 0.
        if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) return 0xDEAD;
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }
};

struct Find {
    DWORD pid;
    const char* cls;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND h, LPARAM lp) {
    auto* f = reinterpret_cast<Find*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    char name[64] = "";
    GetClassNameA(h, name, sizeof(name));
    if (owner == f->pid && std::string(name) == f->cls && IsWindowVisible(h)) {
        f->found = h;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(DWORD pid, const char* cls, DWORD limit_ms = 20000) {
    DWORD start = GetTickCount();
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    while (GetTickCount() - start < limit_ms) {
        Find f{pid, cls};
        EnumWindows(MatchWindow,
            reinterpret_cast<LPARAM>(&f));
        if (f.found) return f.found;
        Sleep(50);
    }
    return nullptr;
}

std::string BoxText(HWND box) {
    char text[256] = "";
    // A message box's text label has the id 0xFFFF. WM_GETTEXT is marshalled between processes,
    // while GetWindowText cannot read a control in another one.
    HWND label = GetDlgItem(box, 0xFFFF);
    if (label) SendMessageA(label, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

std::string Folder(const char* name) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string s(exe);
    // C:\t\a.exe becomes C:\t, then C:\t\listdeck for the name "listdeck".
    s.resize(s.find_last_of('\\'));
    s += "\\";
    return s + name;
}

void ExpectBoxThenExit(const char* folder, const char* mode, const char* text) {
    Child c;
    ASSERT_TRUE(c.Start(Folder(folder), mode));
    HWND box = WaitForWindow(c.pi.dwProcessId, "#32770");
    ASSERT_TRUE(box) << "no message box";
    EXPECT_EQ(BoxText(box), text);
    // Posted after the text is read, since OK destroys the box. Posting returns at once, leaving
    // Wait's timeout to bound a host that hangs.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(c.Wait(), 0u);
}

TEST(ListdeckExit, MissingHostWindowShowsTheBoxAndEndsTheProcess) {
    ExpectBoxThenExit("listdeck", "badhost", "播放列表初始化失败");
}

TEST(ListdeckExit, MissingDatabaseShowsTheBoxAndEndsTheProcess) {
    ExpectBoxThenExit("listdeck-nodb", "show", "数据库打开失败");
}

TEST(ListdeckExit, EmptyTableStillOpensTheWindow) {
    Child c;
    ASSERT_TRUE(c.Start(Folder("listdeck-empty"), "show"));
    HWND host = WaitForWindow(c.pi.dwProcessId, "Static");
    ASSERT_TRUE(host);
    HWND deck = nullptr;
    // The deck is a child window, which EnumWindows does not list, and may appear after its host:
    // 100 tries at 50 ms allow about 5 s.
    for (int i = 0; i < 100 && !deck; ++i, Sleep(50)) deck = FindWindowExW(host, nullptr, L"QuavioListdeck", nullptr);
    ASSERT_TRUE(deck);
    EXPECT_TRUE(IsWindowVisible(deck));
    // Closing the list's own window ends the process; the host alone would
    // keep running.
    PostMessageW(deck, WM_CLOSE, 0, 0);
    EXPECT_EQ(c.Wait(), 0u);
}

}  // namespace
