// The native scanners read replies exactly as the services' patterns do when
// run by the COM regular-expression engine: the same matches, the same
// groups, over hand-made and mutated replies. The program uses only the
// scanners, so it needs no script engine.
#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "common/regex_object.h"
#include "modules/lyricon/core/candidate_scan.h"
#include "modules/search/protocol/song_hit.h"
#include "modules/search/quickseek/core/suggestions.h"

namespace quavio::search {
namespace {

const std::string kValue = "((?:[^\"\\\\]|\\\\.)*)";

std::string SongPattern() {
    std::string p;
    for (size_t k = 0; k < kSongKeyCount; ++k) {
        if (k > 0) p += ",\"";
        p += std::string(kSongKeys[k]) + "\":\"" + kValue + "\"";
    }
    return p;
}

const std::string kSuggestPattern = "{\"HintInfo\":\"" + kValue + "\",\"\\w+\":(\\d*)\\s*";

std::string Song(int i) {
    std::string s = "{";
    for (size_t k = 0; k < kSongKeyCount; ++k) {
        if (k > 0) s += ",";
        std::string v = k == 1 ? "晴天" + std::to_string(i) : k == 3 ? "周杰伦" : "v" + std::to_string(k);
        s += "\"" + std::string(kSongKeys[k]) + "\":\"" + v + "\"";
    }
    return s + "}";
}

// Characters (1 or 2 bytes) of a GBK text.
std::vector<std::string> Chars(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

struct Lcg {
    uint32_t state;
    uint32_t Next(uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

// Random edits that keep the text valid GBK: inserts of the characters that
// matter to the patterns, deletions, case flips.
std::string Mutate(const std::string& text, Lcg& rng, int edits) {
    static const std::vector<std::string> kInserts = {"\"", "\\", ",", ":", "\n", "\\\"", "周", "\x95\x5C",
                                                      "S",  "{",  "1", " ", "\"SongId\":\"", "{\"HintInfo\":\"",
                                                      "\r", "\",\"", "\"id\":\"", "nickname\":\"", "singer\":\""};
    auto chars = Chars(text);
    for (int e = 0; e < edits && !chars.empty(); ++e) {
        size_t at = rng.Next(uint32_t(chars.size()));
        switch (rng.Next(3)) {
        case 0:
            chars.insert(chars.begin() + long(at), kInserts[rng.Next(uint32_t(kInserts.size()))]);
            break;
        case 1:
            chars.erase(chars.begin() + long(at));
            break;
        default: {
            std::string& c = chars[at];
            if (c.size() == 1 && isalpha(static_cast<unsigned char>(c[0]))) c[0] = char(c[0] ^ 0x20);
        }
        }
    }
    std::string out;
    for (const auto& c : chars) out += c;
    return out;
}

// The reply with its control bytes visible, for failure messages.
std::string Shown(const std::string& reply) {
    std::string out;
    for (char c : reply) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

void ExpectSameSongs(const std::string& reply) {
    RegexObject regex;
    ASSERT_TRUE(regex.Execute(SongPattern(), reply));
    auto native = ScanSongObjects(reply);
    ASSERT_EQ(int(native.size()), regex.MatchCount()) << Shown(reply);
    for (size_t m = 0; m < native.size(); ++m)
        for (size_t g = 0; g < kSongKeyCount; ++g)
            ASSERT_EQ(native[m][g], regex.SubMatchText(int(m + 1), int(g + 1))) << "match " << m << " group " << g;
}

void ExpectSameHints(const std::string& reply) {
    RegexObject regex;
    ASSERT_TRUE(regex.Execute(kSuggestPattern, reply));
    auto native = ParseSuggestions(reply);
    ASSERT_EQ(int(native.size()), regex.MatchCount()) << Shown(reply);
    for (size_t m = 0; m < native.size(); ++m) {
        ASSERT_EQ(native[m].text, regex.SubMatchText(int(m + 1), 1)) << Shown(reply);
        ASSERT_EQ(native[m].count, regex.SubMatchText(int(m + 1), 2)) << Shown(reply);
    }
}

void ExpectSameCandidates(const std::string& reply) {
    RegexObject regex;
    ASSERT_TRUE(regex.Execute(lyricon::kCandidatePattern, reply));
    auto native = lyricon::ParseCandidates(reply);
    ASSERT_EQ(int(native.size()), regex.MatchCount()) << Shown(reply);
    for (size_t m = 0; m < native.size(); ++m) {
        const auto& c = native[m];
        const std::string fields[] = {c.nickname, c.access_key, c.duration, c.song, c.id, c.singer};
        for (int g = 0; g < 6; ++g)
            ASSERT_EQ(fields[g], regex.SubMatchText(int(m + 1), g + 1)) << "match " << m << " group " << g << "\n"
                                                                      << Shown(reply);
    }
}

TEST(PatternEquivalence, SongReplies) {
    std::string reply = "{\"data\":[" + Song(1) + "," + Song(2) + "," + Song(3) + "]}";
    ExpectSameSongs(reply);
    ExpectSameSongs("");
    ExpectSameSongs("<html></html>");
    // A backslash cannot escape a line break: that object ends there.
    for (const char* line_break : {"\\\r", "\\\n"}) {
        std::string broken = reply;
        broken.replace(broken.find("v2"), 2, line_break);
        ExpectSameSongs(broken);
    }
    Lcg rng{12345};
    for (int i = 0; i < 250; ++i) ExpectSameSongs(Mutate(reply, rng, 1 + int(rng.Next(6))));
}

TEST(PatternEquivalence, SuggestionReplies) {
    std::string reply =
        "{\"data\":[{\"RecordDatas\":[{\"HintInfo\":\"周杰伦\",\"Hot\":981},{\"HintInfo\":\"晴天\",\"Hot\":12}]},"
        "{\"RecordDatas\":[{\"HintInfo\":\"mv\",\"MvCount\":\n 3},{\"HintInfo\":\"专辑\",\"AlbumId\":\"7\"}]}]}";
    ExpectSameHints(reply);
    Lcg rng{777};
    for (int i = 0; i < 250; ++i) ExpectSameHints(Mutate(reply, rng, 1 + int(rng.Next(5))));
}

TEST(PatternEquivalence, LyricsCandidateReplies) {
    const std::string reply =
        "{\"status\":200,\"candidates\":[{\"nickname\":\"n0\",\"accesskey\":\"K1\",\"duration\":200000,\"uid\":"
        "\"1\",\"song\":\"晴天\",\"id\":\"101\",\"singer\":\"周杰伦\",\"language\":\"\"},{\"NickName\":\"a\\\"b\","
        "\"x\":\"accesskey\":\"K2\",\"duration\":\"61,0\",\"song\":\"一 \x95\x5C\",\"id\":\"102\",\"krc\":1,"
        "\"singer\":\"乙\",\"language\":\"\"}]}";
    ExpectSameCandidates(reply);
    // A field that only a later object supplies, a gap across a line feed,
    // a bare duration ending in an escape, an object cut short.
    for (const char* tricky : {
             "nickname\":\"a\",\"accesskey\":\"b\",\"duration\":1,\"song\":\"s\",\"id\":\"i\",\"x\":\"y\",\"nickname\":"
             "\"c\",\"accesskey\":\"d\",\"duration\":2,\"song\":\"t\",\"id\":\"j\",\"singer\":\"z\",\"",
             "nickname\":\"a\",\"\naccesskey\":\"b\",\"duration\":1,\"song\":\"s\",\"id\":\"i\",\"singer\":\"z\",\"",
             "nickname\":\"a\",\"accesskey\":\"b\",\"duration\":1\\,\"song\":\"s\",\"id\":\"i\",\"singer\":\"z\",\"",
             "nickname\":\"a\",\"accesskey\":\"b\",\"duration\":,\"song\":\"s\",\"id\":\"i\",\"singer\":\"z\",\"",
             "nickname\":\"a\",\"accesskey\":\"b\",\"duration\":1,\"song\":\"s\",\"id\":\"i\",\"singer\":\"z",
             "nickname\":\"a\",\"accesskey\":\"b\",\"duration\":1,\"song\":\"s\",\"id\":\"i\",\"\r\"singer\":\"z\",\"",
         })
        ExpectSameCandidates(tricky);
    Lcg rng{4242};
    for (int i = 0; i < 250; ++i) ExpectSameCandidates(Mutate(reply, rng, 1 + int(rng.Next(6))));
}

}  // namespace
}  // namespace quavio::search
