// Platform-free text codecs: percent encoding, JavaScript-style unescaping,
// hexadecimal and Base64. The conversion of UTF-16 code units to GBK is passed
// in, so these build and test without Windows; common/codecs.h wraps them with
// the Windows code-page conversions.
#pragma once
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace quavio {

using Bytes = std::vector<uint8_t>;

// Converts UTF-16 code units to GBK text; unconvertible units become '?'.
using UnitsToGbk = std::string (*)(const std::u16string& units);

// Called now and then during long decodes so a window thread stays responsive.
using PumpFn = void (*)();

// "%XX" with two upper-case hex digits for every byte, except letters, digits,
// '-' and '.' when keep_safe is set. Empty in, empty out.
std::string PercentEncode(std::string_view bytes, bool keep_safe);

// "%uXXXX" and "%XX" escapes back to GBK text. An escape needs all its hex
// digits; anything else (a lone '%', "%zz") is copied as it stands. "%00"
// decodes to nothing, as a NUL ends a text.
std::string UrlUnescapeWith(std::string_view text, UnitsToGbk to_gbk);

// JavaScript unescape rules: "\uXXXX" is read as "%uXXXX", then as above.
// A "\u" whose backslash is the trail byte of a GBK character is left alone.
// A CR that starts the text is dropped.
std::string JsUnescapeWith(std::string_view text, UnitsToGbk to_gbk);

// Hexadecimal digits of either case; reading stops at the first other
// character. "" gives 0; more than 16 digits wrap.
int64_t HexToInt(std::string_view text);

// Standard Base64 (RFC 4648 alphabet and padding). Spaces, CR and LF are
// ignored; a group ends at its first character outside the alphabet.
Bytes Base64Decode(std::string_view text, bool strip_trailing_zeros = false, PumpFn pump = nullptr);
Bytes StripTrailingZeros(Bytes bytes);

}  // namespace quavio
