#include "common/codec_core.h"

#include "common/gbk_scan.h"

namespace quavio {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Value of `count` hex digits at text[pos], or -1 when one is missing.
int HexRun(std::string_view text, size_t pos, size_t count) {
    if (pos + count > text.size()) return -1;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        int d = HexDigit(text[pos + i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

std::string Unescape(std::string_view text, UnitsToGbk to_gbk) {
    std::string out;
    out.reserve(text.size());
    std::u16string units;  // consecutive escapes, converted together (surrogate pairs)
    auto flush = [&] {
        if (units.empty()) return;
        std::u16string kept;
        for (char16_t u : units)
            if (u != 0) kept.push_back(u);
        if (!kept.empty()) out += to_gbk(kept);
        units.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '%') {
            if (i + 1 < text.size() && (text[i + 1] == 'u' || text[i + 1] == 'U')) {
                int v = HexRun(text, i + 2, 4);
                if (v >= 0) {
                    units.push_back(static_cast<char16_t>(v));
                    i += 6;
                    continue;
                }
            }
            int v = HexRun(text, i + 1, 2);
            if (v >= 0) {
                units.push_back(static_cast<char16_t>(v));
                i += 3;
                continue;
            }
        }
        flush();
        if (IsGbkLead(b) && i + 1 < text.size()) {
            out.append(text.substr(i, 2));
            i += 2;
        } else {
            out.push_back(static_cast<char>(b));
            ++i;
        }
    }
    flush();
    return out;
}

}  // namespace

std::string PercentEncode(std::string_view bytes, bool keep_safe) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool safe = c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                    (c >= 'a' && c <= 'z');
        if (keep_safe && safe) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string UrlUnescapeWith(std::string_view text, UnitsToGbk to_gbk) { return Unescape(text, to_gbk); }

std::string JsUnescapeWith(std::string_view text, UnitsToGbk to_gbk) {
    std::string prepared;
    prepared.reserve(text.size());
    size_t i = 0;
    if (!text.empty() && text[0] == '\r') i = 1;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (IsGbkLead(b) && i + 1 < text.size()) {
            prepared.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (b == '\\' && i + 1 < text.size() && text[i + 1] == 'u') {
            prepared += "%u";
            i += 2;
            continue;
        }
        prepared.push_back(static_cast<char>(b));
        ++i;
    }
    return Unescape(prepared, to_gbk);
}

int64_t HexToInt(std::string_view text) {
    uint64_t value = 0;
    for (char c : text) {
        int d = HexDigit(c);
        if (d < 0) break;
        value = value * 16 + static_cast<uint64_t>(d);
    }
    return static_cast<int64_t>(value);
}

Bytes Base64Decode(std::string_view text, bool strip_trailing_zeros, PumpFn pump) {
    static const std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n') clean.push_back(c);

    Bytes out;
    out.reserve(clean.size() / 4 * 3 + 3);
    size_t drop_at_end = 0;
    for (size_t g = 0; g < clean.size(); g += 4) {
        uint32_t v[4] = {0, 0, 0, 0};
        size_t valid = 0;
        for (; valid < 4 && g + valid < clean.size(); ++valid) {
            size_t p = kAlphabet.find(clean[g + valid]);
            if (p == std::string_view::npos) break;
            v[valid] = static_cast<uint32_t>(p);
        }
        out.push_back(static_cast<uint8_t>(v[0] * 4 + v[1] / 16));
        out.push_back(static_cast<uint8_t>((v[1] % 16) * 16 + v[2] / 4));
        out.push_back(static_cast<uint8_t>((v[2] % 4) * 64 + v[3]));
        // Only the last group's padding shortens the output, and never by
        // more than the three bytes it produced.
        drop_at_end = valid < 4 ? (valid <= 1 ? 3 : 4 - valid) : 0;
        if (pump && (g / 4) % 1024 == 1023) pump();
    }
    out.resize(out.size() - drop_at_end);
    if (strip_trailing_zeros) out = StripTrailingZeros(std::move(out));
    return out;
}

Bytes StripTrailingZeros(Bytes bytes) {
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    return bytes;
}

}  // namespace quavio
