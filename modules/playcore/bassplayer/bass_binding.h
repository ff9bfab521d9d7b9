// The real engine for BassPlayer: bass.dll from the program's folder, bound
// by export name at first use. Windows only.
#pragma once
#include <memory>

#include "modules/playcore/bassplayer/bass_player.h"

namespace quavio {

// Loads bass.dll beside the running executable. When the DLL or an export is
// missing, the affected calls return the engine's failure values.
std::unique_ptr<BassApi> LoadBassApi();

}  // namespace quavio
