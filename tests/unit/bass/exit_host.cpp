// A program that plays through bass.dll and then ends in one of several
// ways; exit_test checks that each ends promptly with code 0.
//   bass_exit_host.exe plain      returns from main while a stream plays
//   bass_exit_host.exe detach     a module frees the engine in its process detach
//   bass_exit_host.exe unload     a module freed at run time frees the engine in its detach
#include <windows.h>

#include <string.h>

#include "platform/bass/bass_api.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HMODULE bass = LoadLibraryA("bass.dll");
    if (!bass) return 3;
    auto init = reinterpret_cast<decltype(&BASS_Init)>(GetProcAddress(bass, "BASS_Init"));
    auto create = reinterpret_cast<decltype(&BASS_StreamCreateFile)>(GetProcAddress(bass, "BASS_StreamCreateFile"));
    auto play = reinterpret_cast<decltype(&BASS_ChannelPlay)>(GetProcAddress(bass, "BASS_ChannelPlay"));
    auto pos = reinterpret_cast<decltype(&BASS_ChannelGetPosition)>(GetProcAddress(bass, "BASS_ChannelGetPosition"));
    if (!init(-1, 44100, 0, nullptr, nullptr)) return 4;
    HSTREAM h = create(0, "bass_fixtures\\tone44.mp3", 0, 0, 0);
    if (!h || !play(h, 0)) return 5;
    // The real-time clock runs on the engine's thread: wait until it moved.
    for (int i = 0; i < 500 && pos(h, BASS_POS_BYTE) == 0; ++i) Sleep(10);
    if (pos(h, BASS_POS_BYTE) == 0) return 6;
    if (strcmp(argv[1], "plain") == 0) return 0;
    HMODULE m = LoadLibraryA("bass_exit_module.dll");
    if (!m) return 7;
    if (strcmp(argv[1], "unload") == 0) {
        FreeLibrary(m);
        // The engine is free: a new stream is refused.
        return create(0, "bass_fixtures\\tone44.mp3", 0, 0, 0) == 0 ? 0 : 8;
    }
    return 0;
}
