// Sound output through waveOut: one waveOut handle per playing channel
// (the system mixes them), a few short buffers ahead of what is heard. It
// asks to be served when the next buffer is due to finish, and sets each
// channel's clock from the device's own position.
// A write the device refuses (a device removed) keeps its samples and
// stalls that channel: its position stays, BASS_ChannelIsActive says
// STALLED, and the device is opened again until it plays.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bass/core/engine.h"

namespace quavio::bass {

// The waveOut calls the output makes; tests pass their own.
struct WaveApi {
    decltype(&::waveOutOpen) open = ::waveOutOpen;
    decltype(&::waveOutClose) close = ::waveOutClose;
    decltype(&::waveOutPrepareHeader) prepare = ::waveOutPrepareHeader;
    decltype(&::waveOutUnprepareHeader) unprepare = ::waveOutUnprepareHeader;
    decltype(&::waveOutWrite) write = ::waveOutWrite;
    decltype(&::waveOutPause) pause = ::waveOutPause;
    decltype(&::waveOutRestart) restart = ::waveOutRestart;
    decltype(&::waveOutReset) reset = ::waveOutReset;
    decltype(&::waveOutGetPosition) position = ::waveOutGetPosition;
    decltype(&::GetTickCount) ticks = ::GetTickCount;
};

std::vector<std::string> WaveDevices();
// index: a waveOut device number, or kDefaultOutput (WAVE_MAPPER).
std::unique_ptr<Output> OpenWaveOutput(uint32_t index, const WaveApi& api = WaveApi());

}  // namespace quavio::bass
