/*
 * Runs a spectrum display on a timer: Call stores the window and channel, creates the control and
 * starts the timer, and each Tick reads the channel's FFT and feeds it to the control. All of it
 * works on the one SpectraModule that Module() builds on first use.
 */
#include "modules/spectra/module.h"

#include <cstring>

#include "common/int_text.h"
#include "modules/playcore/bassplayer/bass_binding.h"

namespace quavio::spectra {

namespace {

constexpr UINT_PTR kTimerId = 0x5350;  // "SP"
constexpr UINT kTimerMs = 30;
constexpr char kSpectrumCommand[] = "接口_频谱";

void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD) { Tick(); }

}  // namespace

SpectraModule& Module() {
    static SpectraModule module;
    return module;
}

int32_t Call(HWND window, const char* command, uint32_t channel, int32_t top, const char* width_text) {
    SpectraModule& m = Module();
    // Stored before the command is checked, so a call with another command still switches the
    // channel that Tick reads.
    m.host = window;
    m.channel = channel;
    if (!command || std::strcmp(command, kSpectrumCommand) != 0) return 0;
    SpectrumLookChange look;
    look.bar_width = 7;
    look.outline = dui::ArgbFromColorref(0xFF0000);
    look.cap = dui::ArgbFromColorref(0x0000FF);
    look.gap = 1;
    look.style = 0;
    int width = TextToInt(width_text ? width_text : "");
    // Its window's end is the timer's end too.
    m.bars.on_destroyed = [&m] { m.StopTimer(); };
    m.bars.Create(window, 6, top, width, 100, look, 0);
    m.bars.Layer(2, 1);
    StartTimer();
    return 0;
}

void SpectraModule::StartTimer() {
    StopTimer();
    UINT_PTR id = SetTimer(host, kTimerId, kTimerMs, TimerProc);
    if (id == 0) return;
    timer_window = host;
    timer_id = host ? kTimerId : id;
}

void SpectraModule::StopTimer() {
    // Uses the window kept with the timer, because Call replaces host before the old timer is
    // stopped.
    if (timer_id != 0) KillTimer(timer_window, timer_id);
    timer_window = nullptr;
    timer_id = 0;
}

void StartTimer() { Module().StartTimer(); }

void StopTimer() { Module().StopTimer(); }

void MoveBars(int32_t top, int32_t width) {
    SpectraModule& m = Module();
    if (m.bars.Exists()) m.bars.Move(std::nullopt, top, width, std::nullopt);
}

void Tick() {
    SpectraModule& m = Module();
    if (!m.engine) m.engine = LoadBassApi();
    // BASS_DATA_FFT256 fills exactly 128 floats.
    std::vector<float> values(128);
    uint32_t got = m.engine->ChannelGetData(m.channel, values.data(), BASS_DATA_FFT256);
    // On failure, as with a stopped channel, nothing is fed: the last picture stays and the bars
    // do not fall.
    if (got == 0xFFFFFFFFu) return;
    m.bars.Feed(values.data(), values.size());
}

}  // namespace quavio::spectra
