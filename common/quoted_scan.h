// Scanning GBK reply text the way the services' patterns read it: a JSON
// string value is every character up to the first double quote that is not
// escaped by a backslash; an escape takes the backslash and the one character
// after it (a CR or LF cannot be escaped). Double-byte characters are stepped
// over whole, so a trail byte is never taken for a quote or a backslash.
// Platform-free.
#pragma once
#include <stddef.h>

#include <string_view>

namespace quavio {

// Length in bytes of the character that starts at i (1 or 2).
size_t CharLength(std::string_view text, size_t i);

// CR and LF: the characters a pattern's "." does not match.
inline bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// With text[i] the first byte after an opening quote: the position of the
// closing quote, or npos when the value does not end with one. last_char,
// when given, receives where the value's last character (or escape) starts,
// npos for an empty value.
size_t ClosingQuote(std::string_view text, size_t i, size_t* last_char = nullptr);

// True when text at i starts with the literal, ASCII letters compared
// without regard to case.
bool LiteralAt(std::string_view text, size_t i, std::string_view literal);

}  // namespace quavio
