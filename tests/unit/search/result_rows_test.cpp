// The result list's rules: row texts and data, the actions of clicks,
// double-clicks and menu items, the paging check, hover and the tip.
#include <gtest/gtest.h>

#include "modules/search/seeklist/core/result_rows.h"

namespace quavio::search {
namespace {

SongHit Hit() {
    SongHit h;
    h[kHitArtist] = "周杰伦";
    h[kHitSongName] = "晴天";
    h[kHitAlbum] = "叶惠美";
    h[kHitLength] = "04:29";
    h[kHitBitRate] = "320";
    h[kHitSqUrl] = "http:\\/\\/x\\/s_SQ.mp3";
    h[kHitPlaySource] = h[kHitSqUrl];
    h[kHitVideoUrl] = "v_VID.mp4";
    h[kHitFlacUrl] = "f_FLAC.flac";
    h[kHitCopyUrl] = "c_COPY.mp3";
    h[kHitLrcUrl] = "http://x/l_1.lrc";
    return h;
}

const RowView kView{"周杰伦 - 晴天", "叶惠美", "04:29"};

TEST(ResultRows, TextsAndDataOfAHit) {
    SongHit h = Hit();
    auto texts = RowTexts(h);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "周杰伦 - 晴天", "叶惠美", "04:29", "320"}));
    HitRowData d = RowDataOf(h);
    EXPECT_EQ(d.play_hash, "SQ");
    EXPECT_EQ(d.video_hash, "VID");
    EXPECT_EQ(d.lossless_hash, "FLAC");
    EXPECT_EQ(d.high_quality_hash, "SQ");
    EXPECT_EQ(d.lyrics, "http://x/l_1.lrc");
    EXPECT_EQ(d.copy_hash, "COPY");
}

TEST(ResultRows, CommandsCarryTheirTextsInArgumentOrder) {
    HitRowData d = RowDataOf(Hit());
    Command play = PlayCommand(kView, d);
    EXPECT_EQ(play.code, 14);
    EXPECT_EQ(play.texts, (std::vector<std::string>{"周杰伦 - 晴天", "SQ", "http://x/l_1.lrc", "04:29", "叶惠美"}));
    Command add = AddCommand(kView, d);
    EXPECT_EQ(add.code, 15);
    EXPECT_EQ(add.texts, play.texts);
    Command down = DownloadCommand(kView, d);
    EXPECT_EQ(down.code, 7);
    EXPECT_EQ(down.texts, (std::vector<std::string>{"VID", "FLAC", "COPY", "SQ", "SQ", "周杰伦 - 晴天"}));
}

TEST(ResultRows, DoubleClickPlaysOutsideActionCellsWhenThereIsAHash) {
    ActionRules rules;
    HitRowData d = RowDataOf(Hit());
    HitRowData no_hash = d;
    no_hash.play_hash.clear();
    for (int column : {1, 2, 3, 4, 5, 0, 9}) EXPECT_TRUE(rules.DoubleClick(1, column, kView, &d)) << column;
    for (int column : {6, 7, 8}) EXPECT_FALSE(rules.DoubleClick(1, column, kView, &d)) << column;
    EXPECT_FALSE(rules.DoubleClick(1, 2, kView, &no_hash));
    EXPECT_FALSE(rules.DoubleClick(3, 2, kView, nullptr));  // the end row
    EXPECT_FALSE(rules.DoubleClick(0, 2, kView, &d));
    // Double-clicks never count as the last played row.
    EXPECT_EQ(rules.last_played_row(), 0);
}

TEST(ResultRows, PlayCellSendsOncePerRowUntilAnotherRowPlays) {
    ActionRules rules;
    HitRowData d = RowDataOf(Hit());
    EXPECT_TRUE(rules.Click(2, kColPlay, kView, &d));
    EXPECT_FALSE(rules.Click(2, kColPlay, kView, &d));
    EXPECT_TRUE(rules.DoubleClick(2, 2, kView, &d));  // a double-click always plays
    // A new search keeps the last played row: the same number stays silent.
    EXPECT_FALSE(rules.Click(2, kColPlay, kView, &d));
    // A row without a hash still becomes the last played row.
    HitRowData no_hash;
    EXPECT_FALSE(rules.Click(3, kColPlay, kView, &no_hash));
    EXPECT_EQ(rules.last_played_row(), 3);
    EXPECT_TRUE(rules.Click(2, kColPlay, kView, &d));
    // The end row has no data: nothing is sent, but it was the last played.
    EXPECT_FALSE(rules.Click(9, kColPlay, kView, nullptr));
    EXPECT_EQ(rules.last_played_row(), 9);
}

TEST(ResultRows, AddAndDownloadCellsAlwaysSendForRowsWithData) {
    ActionRules rules;
    HitRowData no_hash;
    auto add = rules.Click(1, kColAdd, kView, &no_hash);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->code, 15);
    EXPECT_EQ(add->texts[1], "");
    auto again = rules.Click(1, kColAdd, kView, &no_hash);
    EXPECT_TRUE(again);
    auto down = rules.Click(1, kColDownload, kView, &no_hash);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->code, 7);
    EXPECT_FALSE(rules.Click(1, kColAdd, kView, nullptr));
    EXPECT_FALSE(rules.Click(1, kColDownload, kView, nullptr));
    for (int column : {1, 2, 3, 4, 5}) EXPECT_FALSE(rules.Click(1, column, kView, &no_hash));
}

TEST(ResultRows, PagingWhenTheLastRowComesIntoView) {
    PagingCheck check;
    // 20 rows of 30 px in a 500 px view: the last row shows from 100 on.
    EXPECT_FALSE(check.Scrolled(60, false, 20, 500, 30));
    EXPECT_TRUE(check.Scrolled(100, false, 20, 500, 30));
    EXPECT_FALSE(check.Scrolled(100, false, 20, 500, 30));  // the same position again
    EXPECT_FALSE(check.Scrolled(90, false, 20, 500, 30));
    EXPECT_FALSE(check.Scrolled(100, true, 20, 500, 30));  // the last page was reached
    EXPECT_TRUE(check.Scrolled(100, false, 20, 500, 30));  // the flag cleared, position remembered as 90
    EXPECT_FALSE(check.Scrolled(0, false, 0, 500, 30));
}

TEST(ResultRows, HoverDecisions) {
    struct Case {
        int column;
        std::string text;
        bool hide;
        int cursor;
        std::optional<std::string> tip;
    } cases[] = {
        {1, "", false, -1, std::nullopt},
        {4, "04:29", false, -1, std::nullopt},
        {5, "320", false, -1, std::nullopt},
        {6, "", true, 1, "播放"},
        {7, "", true, 1, "添加到列表"},
        {8, "", true, 1, "下载"},
        {2, std::string(35, 'a'), true, -1, std::nullopt},
        {2, std::string(36, 'a'), true, -1, std::string(36, 'a')},
        {3, std::string(23, 'b'), true, -1, std::nullopt},
        {3, std::string(24, 'b'), true, -1, std::string(24, 'b')},
        {0, "", true, 0, std::nullopt},
        {9, "", true, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        HoverAction a = Hover(c.column, c.text);
        EXPECT_EQ(a.hide_tip, c.hide) << c.column;
        EXPECT_EQ(a.cursor, c.cursor) << c.column;
        EXPECT_EQ(a.tip, c.tip) << c.column;
    }
}

TEST(ResultRows, TipBelowTheMouseInTheUpperHalfAboveItInTheLower) {
    auto measure = [](const std::string& line) { return Size2{int(line.size()) * 7, 17}; };
    TipBox upper = PlaceTip("播放", measure, 400, 200, 280, 60, 530);
    EXPECT_EQ(upper.width, 4 * 7 + 15);
    EXPECT_EQ(upper.height, 17 + 5);
    EXPECT_EQ(upper.x, 120);
    EXPECT_EQ(upper.y, 165);
    TipBox lower = PlaceTip("播放", measure, 400, 400, 280, 60, 530);
    EXPECT_EQ(lower.y, 400 - 60 - 25);
    // Exactly at half of the stored height it stays below.
    TipBox half = PlaceTip("x", measure, 0, 240, 0, 0, 530);
    EXPECT_EQ(half.y, 265 > 530 - 265 ? 215 : 265);
    TipBox lines = PlaceTip("ab\r\nabcd\r\nabc", measure, 0, 0, 0, 0, 530);
    EXPECT_EQ(lines.width, 4 * 7 + 15);
    EXPECT_EQ(lines.height, 3 * 17 + 5);
}

}  // namespace
}  // namespace quavio::search
