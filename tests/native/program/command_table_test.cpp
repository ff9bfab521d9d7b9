#include "program/core/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quavio {
namespace {

// Writes each effect as one line, texts joined by '|'.
struct Journal : ShellCommands {
    std::vector<std::string> lines;
    void RequestPlay(const std::string& t, const std::string& s, const std::string& l, int32_t a,
                     int32_t b, int32_t c) override {
        lines.push_back("play " + t + "|" + s + "|" + l + "|" + std::to_string(a) + "|" +
                        std::to_string(b) + "|" + std::to_string(c));
    }
    void CancelPlay() override { lines.push_back("cancel"); }
    void InsertSong(const std::string& t, const std::string& l, const std::string& s,
                    const std::string& len, const std::string& al, int32_t play) override {
        lines.push_back("insert " + t + "|" + l + "|" + s + "|" + len + "|" + al + "|" +
                        std::to_string(play));
    }
    void SubmitDownload(const std::string& a, const std::string& b, const std::string& c,
                        const std::string& d, const std::string& e, const std::string& f) override {
        lines.push_back("download " + a + "|" + b + "|" + c + "|" + d + "|" + e + "|" + f);
    }
    void OpenLyricsSettings() override { lines.push_back("settings"); }
    void ShowLyricsLocked() override { lines.push_back("locked"); }
    void SearchFor(const std::string& t) override { lines.push_back("search " + t); }
};

// Arguments 1..9 stand for the texts "t2".."t10"; 0 reads as empty.
std::string ReadText(int32_t v) { return v ? "t" + std::to_string(v + 1) : std::string(); }

TEST(CommandTable, EachCodeWithItsArgumentOrder) {
    const int32_t args[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case { int32_t code; std::vector<std::string> want; };
    const Case cases[] = {
        {2, {"play t2|t3|t4|4|5|6"}},
        // video, lossless, copy, high, play, title -> video, lossless, play, high, copy, title
        {7, {"download t2|t3|t6|t5|t4|t7"}},
        {8, {"settings"}},
        {9, {"locked"}},
        {11, {"search t2"}},
        // title, hash, lyrics, length, album -> title, lyrics, hash, length, album
        {14, {"cancel", "insert t2|t4|t3|t5|t6|1"}},
        {15, {"cancel", "insert t2|t4|t3|t5|t6|0"}},
        {0, {}}, {1, {}}, {5, {}}, {13, {}}, {16, {}}, {-1, {}}, {0x8075, {}},
    };
    for (const Case& c : cases) {
        Journal j;
        DispatchCommand(j, c.code, args, ReadText);
        EXPECT_EQ(j.lines, c.want) << "code " << c.code;

        // Recorded on the caller's thread, replayed later: the same effects,
        // from copies made before the caller's texts went away.
        std::map<int32_t, std::string> texts;
        for (int32_t v = 1; v <= 9; ++v) texts[v] = ReadText(v);
        RecordedCommand recorded =
            RecordCommand(c.code, args, [&](int32_t v) { return v ? texts[v] : std::string(); });
        EXPECT_EQ(recorded.size(), c.want.size()) << "code " << c.code;
        for (auto& t : texts) t.second = "gone";
        Journal later;
        ReplayCommand(recorded, later);
        EXPECT_EQ(later.lines, c.want) << "code " << c.code;
    }
}

TEST(CommandTable, UnusedTextArgumentsReadAsEmpty) {
    const int32_t args[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    Journal j;
    DispatchCommand(j, 14, args, ReadText);
    EXPECT_EQ(j.lines.back(), "insert t2|||||1");
}

TEST(CommandTable, TextsAreReadBeforeAnyEffectRuns) {
    // A module may reuse its buffers once any call into it returns.
    const int32_t args[9] = {1, 2, 3, 4, 5, 0, 0, 0, 0};
    std::vector<int32_t> reads;
    struct Order : Journal {
        std::vector<int32_t>* reads;
        size_t reads_at_cancel = 0;
        void CancelPlay() override { reads_at_cancel = reads->size(); }
    } j;
    j.reads = &reads;
    DispatchCommand(j, 15, args, [&](int32_t v) { reads.push_back(v); return ReadText(v); });
    EXPECT_EQ(j.reads_at_cancel, 5u);
}

}  // namespace
}  // namespace quavio
