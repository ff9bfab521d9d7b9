// Decodes one file through bass.dll as fast as the stepped clock allows and
// prints CPU seconds per second of audio and the stream's peak memory (the
// process's peak private bytes above what it used before the stream).
//   decode_bench.exe <file>   (bass.dll beside the executable)
#include <windows.h>
#include <psapi.h>
#include <stdio.h>

#include "platform/bass/bass_api.h"

namespace {

double CpuSeconds() {
    FILETIME c, e, k, u;
    GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
    auto s = [](FILETIME t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7; };
    return s(k) + s(u);
}

size_t PeakBytes() {
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PeakPagefileUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HMODULE dll = LoadLibraryA("bass.dll");
    if (!dll) return 3;
#define FN(name) auto name = reinterpret_cast<decltype(&::name)>(GetProcAddress(dll, #name))
    FN(BASS_Init); FN(BASS_StreamCreateFile); FN(BASS_ChannelPlay); FN(BASS_ChannelIsActive);
    FN(BASS_ChannelGetLength); FN(BASS_TestManualClock); FN(BASS_TestStepClock); FN(BASS_StreamFree);
#undef FN
    BASS_TestManualClock(1);
    if (!BASS_Init(0, 44100, 0, nullptr, nullptr)) return 4;
    size_t base = PeakBytes();
    double t0 = CpuSeconds();
    HSTREAM h = BASS_StreamCreateFile(0, argv[1], 0, 0, 0);
    if (!h) {
        printf("open_failed 1\n");
        return 5;
    }
    double open = CpuSeconds() - t0;
    double audio = double(BASS_ChannelGetLength(h, BASS_POS_BYTE)) / 176400.0;
    BASS_ChannelPlay(h, 0);
    while (BASS_ChannelIsActive(h) != BASS_ACTIVE_STOPPED) BASS_TestStepClock(1000);
    double cpu = CpuSeconds() - t0;
    size_t peak = PeakBytes();
    BASS_StreamFree(h);
    printf("audio_seconds %.1f\ncpu_seconds %.3f\nopen_cpu_seconds %.3f\ncpu_ms_per_audio_second %.3f\n"
           "peak_memory_kb %zu\n",
           audio, cpu, open, cpu * 1000 / audio, (peak - base) / 1024);
    return 0;
}
