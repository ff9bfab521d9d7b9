// Sound output through waveOut: one waveOut handle per playing channel
// (the system mixes them), a few short buffers ahead of what is heard.
#pragma once
#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bass/core/engine.h"

namespace quavio::bass {

std::vector<std::string> WaveDevices();
std::unique_ptr<Output> OpenWaveOutput(uint32_t index);

}  // namespace quavio::bass
