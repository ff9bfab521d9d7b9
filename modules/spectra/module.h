// Spectra's one state record: the host window, the channel it shows, the
// control and the engine binding (bass.dll from the program's folder).
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "modules/playcore/bassplayer/bass_player.h"
#include "modules/spectra/spectrum_bars.h"

namespace quavio::spectra {

struct SpectraModule {
    SpectraModule() = default;
    SpectraModule(const SpectraModule&) = delete;
    SpectraModule& operator=(const SpectraModule&) = delete;
    // Unload: the timer procedure lives in this module.
    ~SpectraModule() {
        bars.on_destroyed = nullptr;
        StopTimer();
    }

    // One timer at a time, on the stored window (none: a thread timer).
    void StartTimer();
    void StopTimer();

    HWND host = nullptr;
    uint32_t channel = 0;
    SpectrumBars bars;
    std::unique_ptr<BassApi> engine;  // bound at the first frame
    // The timer as SetTimer made it: a thread timer gets an id of the
    // system's choosing, so the id is kept rather than assumed.
    HWND timer_window = nullptr;
    UINT_PTR timer_id = 0;
};

SpectraModule& Module();

// The commands of the exports.
int32_t Call(HWND window, const char* command, uint32_t channel, int32_t top, const char* width_text);
void StartTimer();
void StopTimer();
void MoveBars(int32_t top, int32_t width);
// One timer tick: the channel's FFT fed to the control.
void Tick();

}  // namespace quavio::spectra
