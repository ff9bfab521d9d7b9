// Lyrics files and service replies are outside input: random damage to real
// shaped texts must never crash or break the parser's invariants.
#include <gtest/gtest.h>

#include <random>

#include "modules/lyricon/core/lyrics_service.h"
#include "modules/lyricon/core/lyrics_text.h"
#include "modules/lyricon/core/sweep.h"

namespace quavio::lyricon {
namespace {

// The last seed puts the bracket bytes 0x5B and 0x5D right after 0x81 or 0xFE, where a double-byte
// encoding such as GBK reads them as second halves of characters. Its literal is split because a
// hex escape takes in every hex digit that follows: \x5B00 would be one escape.
const char* const kSeeds[] = {
    "[ti:歌]\r\n[ar:人]\r\n[00:01.00]第一行\r\n[00:03.5][00:40.25]副歌 [x]\r\n[01:02.300]末行",
    "[00:00.00]a\n[99:59.99]b\n[:.]c\n[1:.]d\n[.:]e\n",
    "{\"status\":200,\"content\":\"WzAwOjAxLjAwXWFi\"}",
    "\x81[\x81]\xFE" "\x5B" "00:01.00]\x81",
};

class NullPort : public SweepPort {
public:
    void ShowLine(int w, const std::string&, int percent) override {
        EXPECT_TRUE(w == 0 || w == 1);
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
    void SetTimer(int, int ms) override { EXPECT_GE(ms, 0); }
    // Moves on 7 ms at each reading, so a sweep sees time pass without any waiting.
    int64_t NowMs() override { return now += 7; }
    int64_t now = 0;
};

std::string Mutate(std::string s, std::mt19937& rng) {
    const char alphabet[] = "[]:.0123456789\r\n\x81\x5B\x5D|\"\\";
    int edits = 1 + int(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        // May be one past the last byte, so that an insertion can append; deleting and overwriting
        // skip that place.
        size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 4) {
        case 0:
            if (at < s.size()) s.erase(at, 1 + rng() % 3);
            break;
        case 1:
            s.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
            break;
        case 2:
            if (at < s.size()) s[at] = char(rng());
            break;
        default:
            s = s.substr(0, at);  // truncated file
            break;
        }
    }
    return s;
}

TEST(MutatedInput, ParserAndSweepHoldTogether) {
    // The fixed seed gives the same 4000 texts on each run, so a failing round can be repeated.
    std::mt19937 rng(20261231);
    NullPort port;
    for (int round = 0; round < 4000; ++round) {
        std::string text = Mutate(kSeeds[round % 4], rng);
        LineTable t = ParseLyrics(text);
        for (const auto& row : t) {
            EXPECT_GE(row.start_ms, 0);
            ASSERT_LE(row.text.size(), text.size());
            if (!row.text.empty()) { EXPECT_NE(row.text.back(), '\n'); }
        }
        (void)TimeTextToMs(text);
        (void)DownloadedUtf8(text);
        (void)IdlePrompt(text);
        Sweep s(port);
        s.Load(t);
        int32_t pos = 0;
        for (int i = 0; i < 60; ++i) {
            // Steps run from -500 to 2499 ms: the position mostly moves on, but it also jumps back
            // and can drop below zero. The cast comes before the subtraction to keep it signed.
            pos += int32_t(rng() % 3000) - 500;
            s.SetPosition(pos, rng() % 7 == 0);
            s.Tick(int(rng() % 2));
            if (i == 30) s.Pause();
            if (i == 31) s.Resume();
        }
    }
}

}  // namespace
}  // namespace quavio::lyricon
