// Gives the shell its settings window: fills Shell::settings.
#pragma once

namespace quavio {
struct Shell;
void InstallSettings(Shell& shell);
}  // namespace quavio
