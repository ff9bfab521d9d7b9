// Byte searches in GBK text that never match a trail byte: in "表" (0xB1 0xED)
// nothing matches, but in many characters the trail byte is 0x5C '\\' or 0x5D ']'.
// Platform-free.
#pragma once
#include <stddef.h>

#include <string>
#include <string_view>

namespace quavio {

// A GBK lead byte starts a two-byte character.
inline bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Position of the first / last single byte `c` that is not the trail byte of a
// double-byte character, or npos.
size_t FirstByteOutsideDbcs(std::string_view text, char c, size_t from = 0);
size_t LastByteOutsideDbcs(std::string_view text, char c);

}  // namespace quavio
