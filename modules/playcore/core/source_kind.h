// How a play request's source text is read. Platform-free.
#pragma once
#include <string>
#include <string_view>

namespace quavio::playcore {

enum class SourceKind { kLocalFile, kWebAddress, kSongHash };

// ":\" as the second and third bytes: a drive path.
bool IsLocalPath(std::string_view text);
// The first four bytes are "http" in any case.
bool IsWebAddress(std::string_view text);
SourceKind ClassifySource(std::string_view source);
// True when nothing but spaces is left.
bool IsBlank(std::string_view text);

// Folder + "\" when it does not already end with a backslash of its own
// (a trail byte 0x5C does not count).
std::string WithTrailingBackslash(std::string folder);

}  // namespace quavio::playcore
