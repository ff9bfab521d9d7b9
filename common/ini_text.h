// The text of an INI file as the Windows private-profile functions read and
// write it, done on the bytes themselves: section and key names match without
// regard to ASCII case, names and values lose surrounding blanks, a value in
// matching quotes loses them. Lead bytes are never looked at, so GBK stays
// exact whatever the system's code page.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quavio {

std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key);

// The text with key=value set (a present key is replaced in place, a new one
// goes after the section's last entry, a new section at the end); null value
// removes the key. Every other line keeps its bytes; new lines end in CR LF.
std::string IniWithValue(std::string_view text, std::string_view section, std::string_view key,
                         const std::string* value);

}  // namespace quavio
