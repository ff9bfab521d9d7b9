// The engine thread's rest as a plain Win32 wait on an auto-reset event:
// one kernel wait per rest, where a timed condition variable spins and
// makes several round trips under Wine.
#pragma once
#include <memory>

#include "platform/bass/core/engine.h"

namespace quavio::bass {

std::unique_ptr<Rest> MakeEventRest();

}  // namespace quavio::bass
