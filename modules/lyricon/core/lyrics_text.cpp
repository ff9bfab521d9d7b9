#include "modules/lyricon/core/lyrics_text.h"

#include <limits>

#include "common/gbk_scan.h"
#include "common/text_convert.h"

namespace quavio::lyricon {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int32_t Clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

std::vector<std::string_view> SplitColons(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(':', from);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Length of a time tag "[d*:d*.d*]" at text[at], or 0. With loose, the
// tags that may follow the first one in a line's run of tags are accepted
// too: "[d*:d*]" and "[d*:d*:d*]" with an optional fraction.
size_t TimeTagAt(std::string_view text, size_t at, bool loose) {
    if (at >= text.size() || text[at] != '[') return 0;
    size_t i = at + 1;
    auto digits = [&] {
        while (i < text.size() && IsDigit(text[i])) ++i;
    };
    digits();
    if (i >= text.size() || text[i] != ':') return 0;
    ++i;
    digits();
    if (loose && i < text.size() && text[i] == ':') {
        ++i;
        digits();
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits();
    } else if (!loose) {
        return 0;
    }
    if (i >= text.size() || text[i] != ']') return 0;
    return i + 1 - at;
}

// Position of the first strict time tag in a line, skipping GBK trail bytes.
size_t FirstTimeTag(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (IsGbkLead(c) && i + 1 < line.size()) {
            ++i;
            continue;
        }
        if (c == '[' && TimeTagAt(line, i, false)) return i;
    }
    return std::string_view::npos;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view t) {
    size_t i = 0;
    while (i < t.size()) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        if (n == 0 || i + n >= t.size()) return false;
        unsigned char c1 = static_cast<unsigned char>(t[i + 1]);
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
            (c == 0xF4 && c1 > 0x8F))
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

// Every byte above 0x7F is a lead byte with a trail byte after it.
bool IsGbk(std::string_view t) {
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) continue;
        if (c == 0x80 || c == 0xFF || i + 1 >= t.size()) return false;
        unsigned char d = static_cast<unsigned char>(t[++i]);
        if (d < 0x40 || d == 0x7F || d == 0xFF) return false;
    }
    return true;
}

bool HasNonAscii(std::string_view t) {
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

std::string LyricsFileToGbk(std::string_view bytes) {
    size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToGbk(bytes.substr(3));
    if (HasNonAscii(bytes) && IsUtf8(bytes) && !IsGbk(bytes)) return Utf8ToGbk(bytes);
    return std::string(bytes);
}

int32_t LeadingInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t v = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > int64_t(1) << 40) v = int64_t(1) << 40;
    }
    return Clamp32(negative ? -v : v);
}

int32_t TimeTextToMs(std::string_view text) {
    auto parts = SplitColons(text);
    if (parts.size() != 2 && parts.size() != 3) return 0;
    int64_t ms = 0;
    for (size_t i = 0; i + 1 < parts.size(); ++i) ms = ms * 60 + LeadingInt(parts[i]);
    ms *= 60000;
    std::string_view s = parts.back();
    ms += int64_t(LeadingInt(s)) * 1000;
    size_t dot = s.rfind('.');
    if (dot != std::string_view::npos) {
        std::string_view f = s.substr(dot + 1);
        if (f.size() == 1) ms += int64_t(LeadingInt(f)) * 100;
        else if (f.size() == 2) ms += int64_t(LeadingInt(f)) * 10;
        else if (f.size() >= 3) ms += LeadingInt(f.substr(0, 3));
    }
    return Clamp32(ms);
}

std::string ClockText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    auto two = [](int64_t n) {
        std::string t = "0" + std::to_string(n);
        return t.substr(t.size() - 2);
    };
    int64_t m = seconds / 60, s = seconds % 60;
    if (m < 60) return two(m) + ":" + two(s);
    return two(m / 60) + ":" + two(m % 60) + ":" + two(s);
}

LineTable ParseLyrics(std::string_view text) {
    size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    LineTable table;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(from, (end == std::string_view::npos ? text.size() : end) - from);
        from = next;
        size_t tag = FirstTimeTag(line);
        if (tag == std::string_view::npos) continue;
        size_t len = TimeTagAt(line, tag, false);
        LyricsLine row;
        row.start_ms = TimeTextToMs(line.substr(tag + 1, len - 2));
        size_t body = tag + len;
        while (size_t more = TimeTagAt(line, body, true)) body += more;
        std::string_view rest = line.substr(body);
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
        row.text.assign(rest);
        table.push_back(std::move(row));
    }
    return table;
}

int32_t SweepInterval(int32_t t1, int32_t t2) {
    if (t2 == 0) return 20;
    int64_t span = int64_t(t2) - t1;
    if (span < 0 || span > 10000) return 32;
    return int32_t(span * 13 / 2000);
}

std::string DecodeBitText(std::string_view bits) {
    std::string padded(bits.size() % 8 ? 8 - bits.size() % 8 : 0, '0');
    padded.append(bits);
    std::string out;
    for (size_t i = 0; i < padded.size(); i += 8) {
        unsigned v = 0;
        for (size_t j = 0; j < 8; ++j) v = (v << 1) | (padded[i + j] != '0' ? 1u : 0u);
        out.push_back(char(v));
    }
    return out;
}

std::string IdlePrompt(std::string_view bit_text) {
    std::string line = DecodeBitText(bit_text);
    size_t bar = LastByteOutsideDbcs(line, '|');
    return bar == std::string::npos ? std::string() : line.substr(bar + 1);
}

}  // namespace quavio::lyricon
