// What the lyrics preview of the settings window shows.
#pragma once
#include <string>
#include <vector>

namespace quavio::settings {

struct PreviewText {
    std::string text;
    int percent = 0;
};

// Line 2 of a six-line update reply when its part after the last "|" holds
// something, else the built-in sample.
PreviewText PreviewTextFor(const std::vector<std::string>& update_lines);

}  // namespace quavio::settings
