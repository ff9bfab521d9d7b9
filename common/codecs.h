// GBK / UTF-8 / UTF-16 conversion, URL encoding and unescaping, Base64 and
// C string pointers. Texts are GBK byte strings; byte arrays may hold zeros.
// The platform-free pieces (HexToInt, Base64Decode, StripTrailingZeros) come
// from common/codec_core.h.
#pragma once
#include <stdint.h>

#include <string>
#include <string_view>

#include "common/codec_core.h"
#include "common/text_convert.h"

namespace quavio {

constexpr unsigned kCodePageUtf8 = 65001;

// Text (up to its first NUL) to UTF-16LE bytes, terminating zero unit included.
Bytes MultiByteToWide(std::string_view text, unsigned code_page = kCodePageUtf8);
// UTF-16LE bytes (up to the first zero unit) to text in the code page;
// 0 is the system ANSI code page.
std::string WideToMultiByte(const Bytes& wide, unsigned code_page = 0);

// GBK text to UTF-16LE bytes with (or without) the terminating zero unit;
// "" gives no bytes at all.
Bytes AnsiToUtf16(std::string_view gbk, bool drop_terminator = false);
// UTF-16LE bytes (an odd last byte is ignored) to GBK, up to the first zero
// unit; characters GBK lacks become '?'.
std::string Utf16ToAnsi(const Bytes& wide);
std::string Utf16UnitsToGbk(const std::u16string& units);

// Percent encoding of every byte; keep_safe leaves letters, digits, '-' and
// '.' alone; utf8 encodes the UTF-8 form of the text. Callers building a query
// pass both flags.
std::string UrlEncode(std::string_view text, bool keep_safe = false, bool utf8 = false);
// "%uXXXX" and "%XX" escapes to GBK.
std::string UrlUnescape(std::string_view text);
// "\uXXXX", "%uXXXX" and "%XX" escapes of JSON and script replies to GBK,
// decoded natively (nothing is run).
std::string JsUnescape(std::string_view text);

// A copy of a NUL-terminated byte string; null gives "".
std::string TextFromPtr(const char* address);
// The 32-bit address of a text's bytes, valid while the text lives unchanged.
int32_t PtrOfText(const std::string& text);

}  // namespace quavio
