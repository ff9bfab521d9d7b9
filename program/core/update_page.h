// The update page: six CR LF separated lines of GBK text, of which the last
// offers a version after its last "|", and the bit text its lines are stored
// as in the configuration.
#pragma once
#include <string>
#include <vector>

#include "program/version.h"

namespace quavio {

constexpr const char* kOwnVersion = kProgramVersion;
constexpr size_t kUpdatePageLines = 6;

// The reply split at "\r\n"; one CR LF at the very end is the last line's
// end, not the start of another line.
std::vector<std::string> SplitUpdatePage(const std::string& reply);

// The offered version: line 6 after its last "|" (GBK-aware), "" without one.
std::string OfferedVersion(const std::vector<std::string>& lines);

// Eight "0"/"1" characters per byte, most significant bit first.
std::string BitText(const std::string& text);

}  // namespace quavio
