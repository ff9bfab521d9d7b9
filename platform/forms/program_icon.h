// The program's icon: resource 1 of the running executable at the asked
// size, shared (never destroyed), or null when the executable has none.
#pragma once
#include <windows.h>

namespace quavio::forms {

HICON ProgramIcon(int size);

}  // namespace quavio::forms
