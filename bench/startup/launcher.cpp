// launcher <exe> <window title> <runs>: starts the program, measures the
// time until its window is visible (a fade-in that follows is not counted)
// and its working set after a second of idling, closes it; prints one line
// per run and the medians.
#include <windows.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

double Now() {
    static LARGE_INTEGER f = [] { LARGE_INTEGER x; QueryPerformanceFrequency(&x); return x; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

struct Find {
    DWORD pid;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK Visit(HWND w, LPARAM lp) {
    auto* f = reinterpret_cast<Find*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    wchar_t title[128] = {};
    GetWindowTextW(w, title, 128);
    if (pid == f->pid && IsWindowVisible(w) && wcscmp(title, f->title) == 0) {
        f->found = w;
        return FALSE;
    }
    return TRUE;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    const std::wstring exe = argv[1];
    const wchar_t* title = argv[2];
    const int runs = _wtoi(argv[3]);
    std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    std::vector<double> shown_ms, ws_kb;
    for (int i = 0; i < runs; ++i) {
        std::wstring cmd = L"\"" + exe + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        const double t0 = Now();
        if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                            folder.c_str(), &si, &pi)) {
            fwprintf(stderr, L"cannot start %ls\n", exe.c_str());
            return 1;
        }
        Find f{pi.dwProcessId, title, nullptr};
        while (!f.found && Now() - t0 < 30000) {
            EnumWindows(Visit, reinterpret_cast<LPARAM>(&f));
            if (!f.found) Sleep(1);
        }
        const double t1 = Now();
        if (!f.found) {
            fwprintf(stderr, L"no window\n");
            TerminateProcess(pi.hProcess, 1);
            return 1;
        }
        Sleep(1000);  // the fade-in and start-up work settle
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc);
        shown_ms.push_back(t1 - t0);
        ws_kb.push_back(double(pmc.WorkingSetSize) / 1024.0);
        wprintf(L"run %d: shown after %.1f ms, idle working set %.0f KB\n", i + 1, t1 - t0,
                ws_kb.back());
        PostMessageW(f.found, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    wprintf(L"median: shown after %.1f ms, idle working set %.0f KB\n", Median(shown_ms),
            Median(ws_kb));
    return 0;
}
