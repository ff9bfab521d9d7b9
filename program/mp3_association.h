// The player as the program Windows opens .mp3 files with, registered for
// the current user under HKEY_CURRENT_USER\Software\Classes (which Windows
// merges into HKEY_CLASSES_ROOT; writing HKCR itself needs elevation). The
// file type's MIME "Content Type" is never touched, and unregistering removes
// only what registering wrote. The shell is told of every change.
#pragma once
#include <string>

namespace quavio {

// The running program's full path (GBK).
std::string RunningProgramPath();

// The identifier's keys (description, flags, icon, open command), its entry
// in .mp3\OpenWithProgids and the .mp3 default (the user's former default is
// kept and comes back on unregistering). True when all of it reads back.
bool RegisterMp3(const std::string& program_path);
void UnregisterMp3();
// True when .mp3 names our identifier and its command opens this program.
bool Mp3RegisteredTo(const std::string& program_path);

// Where the user's own choice decides (Windows 8 and later), opens the
// system's default-apps page; false where there is none.
bool OpenDefaultAppsPage();
using DefaultAppsPage = bool (*)();

// The settings window's default-player box changed to `checked`; the result
// is what the registry holds afterwards, for the box to show.
bool ApplyDefaultPlayer(bool checked, const std::string& program_path = RunningProgramPath(),
                        DefaultAppsPage open_page = OpenDefaultAppsPage);

}  // namespace quavio
