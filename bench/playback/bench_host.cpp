// bench_host <song> <seconds>: embeds the Playcore bar into a host window,
// first idles with it for the given time, then plays the song on the engine's
// device (the no-sound device where there is no sound card) with the progress
// timer running for the same time. Prints the CPU time used per second of
// wall time for both phases and the working set.
#include <windows.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace {

using InitFn = HWND(__stdcall*)(HWND, HWND, int, int, int, int, const void*, const void*);
using PlayFn = int(__stdcall*)(const char*, const char*, const char*, const char*);
using ModeFn = int(__stdcall*)(int, int);

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(f.QuadPart);
}

double CpuSeconds() {
    FILETIME c, e, k, u;
    GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
    auto secs = [](FILETIME f) { return (double(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) / 1e7; };
    return secs(k) + secs(u);
}

size_t WorkingSetKb() {
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return m.WorkingSetSize / 1024;
}

void PumpFor(double seconds) {
    double end = Now() + seconds;
    while (Now() < end) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

double Measure(double seconds) {
    double wall0 = Now(), cpu0 = CpuSeconds();
    PumpFor(seconds);
    return (CpuSeconds() - cpu0) / (Now() - wall0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: bench_host <song> <seconds>\n");
        return 2;
    }
    double seconds = atof(argv[2]);
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder = exe;
    folder = folder.substr(0, folder.find_last_of('\\'));
    HMODULE playcore = LoadLibraryA((folder + "\\Playcore.dll").c_str());
    if (!playcore) {
        fprintf(stderr, "Playcore.dll not found beside bench_host.exe\n");
        return 1;
    }
    auto init = reinterpret_cast<InitFn>(GetProcAddress(playcore, "播放接口_初始化"));
    auto play = reinterpret_cast<PlayFn>(GetProcAddress(playcore, "播放接口_播放"));
    auto mode = reinterpret_cast<ModeFn>(GetProcAddress(playcore, "播放接口_模式"));

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "PlaybackBenchHost";
    RegisterClassA(&wc);
    HWND main = CreateWindowExA(0, wc.lpszClassName, "PlaybackBench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50,
                                50, 941, 650, nullptr, nullptr, wc.hInstance, nullptr);
    HWND bar = init(main, main, 0, 597, 941, 53, nullptr, nullptr);
    mode(941, 53);
    PumpFor(1.0);

    double idle = Measure(seconds);
    size_t idle_ws = WorkingSetKb();
    int stream = play("基准", argv[1], "", "");
    PumpFor(0.5);
    double playing = Measure(seconds);
    size_t playing_ws = WorkingSetKb();

    printf("stream %d\n", stream);
    printf("bar idle:     %.4f s CPU per s wall (%.1f%% of one core), working set %zu KB\n", idle, idle * 100, idle_ws);
    printf("song playing: %.4f s CPU per s wall (%.1f%% of one core), working set %zu KB\n", playing, playing * 100,
           playing_ws);
    fflush(stdout);
    // Closing the bar frees the engine and ends the process.
    SendMessageA(bar, WM_CLOSE, 0, 0);
    return 0;
}
