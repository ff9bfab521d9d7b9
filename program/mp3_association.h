// The player as the program Windows opens .mp3 files with: the file-type and
// program-identifier keys under HKEY_CLASSES_ROOT. Registry failures are
// ignored (no rights, missing keys); the shell is told of every change.
#pragma once
#include <string>

namespace quavio {

// The running program's full path (GBK).
std::string RunningProgramPath();

// The type keys of a pattern such as "*.mp3": the extension names the
// program's title, whose keys get the icon, flags and the open command.
// An empty icon means program path + ",0"; an empty content type writes none.
void WriteTypeKeys(const std::string& pattern, const std::string& program_path,
                   const std::string& icon = "", const std::string& content_type = "");

// With a program path: the identifier's keys and each "|"-separated
// extension naming it. With an empty (or blank) path: the keys of the
// identifier each extension names are removed and the extension is cleared.
void SetFileAssociation(const std::string& program_path, const std::string& extensions,
                        const std::string& icon = "", const std::string& description = "",
                        const std::string& identifier = "");

// The settings window's default-player box changed to `checked`.
void ApplyDefaultPlayer(bool checked, const std::string& program_path = RunningProgramPath());

}  // namespace quavio
