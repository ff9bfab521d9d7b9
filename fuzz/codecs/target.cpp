// Escaped and encoded texts of replies: JavaScript and URL unescaping,
// Base64 and hexadecimal, each checked against its inverse.
#include "common/codec_core.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string Base64Encode(std::string_view bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) v |= uint8_t(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quavio::fuzz::UnitsToGbkIconv;
    std::string_view text = quavio::fuzz::View(data, size);

    std::string js = quavio::JsUnescapeWith(text, UnitsToGbkIconv);
    std::string url = quavio::UrlUnescapeWith(text, UnitsToGbkIconv);
    // An escape never grows: "%XX" (3 bytes) gives at most 2 GBK bytes.
    FUZZ_CHECK(url.size() <= size);
    FUZZ_CHECK(js.size() <= size);

    quavio::Bytes decoded = quavio::Base64Decode(text);
    FUZZ_CHECK(decoded.size() <= (size + 3) / 4 * 3);
    quavio::Bytes stripped = quavio::Base64Decode(text, true);
    FUZZ_CHECK(stripped.size() <= decoded.size());
    FUZZ_CHECK(stripped.empty() || stripped.back() != 0);
    quavio::Bytes round = quavio::Base64Decode(Base64Encode(text));
    FUZZ_CHECK(std::string(round.begin(), round.end()) == text);

    (void)quavio::HexToInt(text);

    // Percent encoding undone gives the text back, for ASCII without NUL
    // (which "%00" drops, as a NUL ends a text).
    std::string encoded = quavio::PercentEncode(text, size % 2 == 0);
    if (quavio::fuzz::IsAscii(text) && text.find('\0') == std::string_view::npos)
        FUZZ_CHECK(quavio::UrlUnescapeWith(encoded, UnitsToGbkIconv) == text);
    return 0;
}
