// Start-up steps that later parts of the shell fill in; each does nothing yet.
#include "program/shell.h"

namespace quavio {

void RegisterLyricsLineClass() {}

}  // namespace quavio
