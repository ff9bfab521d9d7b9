#include "modules/search/seekdemo/core/demo_rows.h"

#include <gtest/gtest.h>

namespace quavio::search::demo {
namespace {

SongHit Hit() {
    SongHit h;
    h[kHitPlaySource] = "http:\\/\\/m.example\\/a_SQ1.mp3";
    h[kHitLength] = "04:05";
    h[kHitBitRate] = "320";
    h[kHitAlbumId] = "77";
    h[kHitArtist] = "周杰伦";
    h[kHitSongName] = "晴天";
    h[kHitAlbum] = "叶惠美";
    h[kHitVideoUrl] = "v";
    h[kHitFlacUrl] = "f";
    h[kHitSqUrl] = "http:\\/\\/m.example\\/a_SQ1.mp3";
    h[kHitLqUrl] = "l";
    h[kHitListenUrl] = "n";
    h[kHitPicUrl] = "p";
    h[kHitLrcUrl] = "r";
    h[kHitCopyUrl] = "c";
    h[kHitSongId] = "9";
    return h;
}

TEST(SeekdemoRows, ColumnsAndRowTextsFollowTheTable) {
    EXPECT_STREQ(kColumns[kColSong - 1].title, "歌曲/歌手");
    EXPECT_EQ(kColumns[kColSong - 1].width, 200);
    EXPECT_EQ(kColumns[kColValue - 1].width, 50);
    EXPECT_STREQ(kColumns[kColListen - 1].title, "Listen音质地址");
    for (int c = kColSource; c <= kColumnCount; ++c) EXPECT_EQ(kColumns[size_t(c - 1)].width, 0) << c;

    auto t = RowTexts(Hit(), 4);
    ASSERT_EQ(t.size(), size_t(kColumnCount));
    auto at = [&t](int c) { return t[size_t(c - 1)]; };
    EXPECT_EQ(at(kColId), "4");
    EXPECT_EQ(at(kColSong), "周杰伦 - 晴天");
    EXPECT_EQ(at(kColAlbum), "叶惠美");
    EXPECT_EQ(at(kColLength), "04:05");
    EXPECT_EQ(at(kColBitRate), "320");
    // Addresses stay as the service gave them: no hash reduction, no unescaping.
    EXPECT_EQ(at(kColSource), "http:\\/\\/m.example\\/a_SQ1.mp3");
    const std::pair<int, const char*> data[] = {{kColVideo, "v"},   {kColFlac, "f"},    {kColSq, "http:\\/\\/m.example\\/a_SQ1.mp3"},
                                                {kColLq, "l"},      {kColListen, "n"},  {kColPicture, "p"},
                                                {kColLyrics, "r"},  {kColSongId, "9"},  {kColCopy, "c"},
                                                {kColArtist, "周杰伦"}, {kColSongName, "晴天"}};
    for (const auto& [c, v] : data) EXPECT_EQ(at(c), v) << c;

    SongHit only_name;
    only_name[kHitSongName] = "晴天";
    EXPECT_EQ(RowTexts(only_name, 1)[kColSong - 1], "晴天");
}

RowView View(std::string source = "src") { return {"周杰伦", "晴天", "叶惠美", std::move(source)}; }

TEST(SeekdemoActions, DoubleClickPlaysARowWithASourceOutsideTheActionCells) {
    DemoActions actions;
    for (int c : {kColId, kColValue, kColSong, kColAlbum, kColLength, kColBitRate}) {
        auto p = actions.DoubleClick(2, c, View());
        ASSERT_TRUE(p) << c;
        EXPECT_EQ(p->artist, "周杰伦");
        EXPECT_EQ(p->song_name, "晴天");
        EXPECT_EQ(p->source, "src");
    }
    for (int c : {kColPlay, kColAdd, kColDownload}) EXPECT_FALSE(actions.DoubleClick(2, c, View())) << c;
    EXPECT_FALSE(actions.DoubleClick(2, kColSong, View("")));
    EXPECT_FALSE(actions.DoubleClick(0, kColSong, View()));
    // A double click twice on the same row plays twice.
    EXPECT_TRUE(actions.DoubleClick(2, kColSong, View()));
}

TEST(SeekdemoActions, PlayCellPlaysARowOnceUntilAnotherRowIsPlayed) {
    DemoActions actions;
    EXPECT_FALSE(actions.Click(1, kColAdd, View()));
    EXPECT_FALSE(actions.Click(1, kColDownload, View()));
    EXPECT_FALSE(actions.Click(1, kColSong, View()));
    EXPECT_TRUE(actions.Click(1, kColPlay, View()));
    EXPECT_FALSE(actions.Click(1, kColPlay, View()));
    // A row without a source sends nothing but still counts as the last played.
    EXPECT_FALSE(actions.Click(2, kColPlay, View("")));
    EXPECT_EQ(actions.last_played(), 2);
    EXPECT_TRUE(actions.Click(1, kColPlay, View()));
    EXPECT_FALSE(actions.Click(0, kColPlay, View()));
    EXPECT_EQ(actions.last_played(), 1);
}

TEST(SeekdemoHover, ActionCellsAskForTheHandAndATipLongTextsForATip) {
    const struct {
        int column;
        int cursor;
        const char* tip;
    } cases[] = {
        {kColId, -1, nullptr},   {kColValue, -1, nullptr},       {kColLength, -1, nullptr},
        {kColBitRate, -1, nullptr}, {kColPlay, 1, "播放"},       {kColAdd, 1, "添加到列表"},
        {kColDownload, 1, "下载"}, {kColSong, -1, nullptr},      {kColAlbum, -1, nullptr},
        {kColSource, 0, nullptr},
    };
    for (const auto& c : cases) {
        HoverAction a = Hover(3, c.column, View());
        EXPECT_EQ(a.cursor, c.cursor) << c.column;
        EXPECT_EQ(a.tip.has_value(), c.tip != nullptr) << c.column;
        if (c.tip && a.tip) {
            EXPECT_EQ(*a.tip, c.tip);
        }
    }
    EXPECT_EQ(Hover(0, 0, View()).cursor, 0);
}

TEST(SeekdemoHover, SongAndAlbumTipsStartPastTheirByteBounds) {
    const std::string name28(28, 'n'), artist23(23, 'a'), album23(23, 'b');
    EXPECT_FALSE(Hover(1, kColSong, {artist23, name28, "", "s"}).tip);
    auto by_name = Hover(1, kColSong, {"歌手", name28 + "x", "", "s"}).tip;
    ASSERT_TRUE(by_name);
    EXPECT_EQ(*by_name, name28 + "x\r\n歌手");
    auto by_artist = Hover(1, kColSong, {artist23 + "x", "晴天", "", "s"}).tip;
    ASSERT_TRUE(by_artist);
    EXPECT_EQ(*by_artist, "晴天\r\n" + artist23 + "x");
    // Bytes count: 12 GBK characters are 24 bytes.
    EXPECT_TRUE(Hover(1, kColSong, {"一二三四五六七八九十一二", "晴天", "", "s"}).tip);
    EXPECT_FALSE(Hover(1, kColAlbum, {"", "", album23, "s"}).tip);
    auto album = Hover(1, kColAlbum, {"", "", album23 + "c", "s"}).tip;
    ASSERT_TRUE(album);
    EXPECT_EQ(*album, album23 + "c");
}

}  // namespace
}  // namespace quavio::search::demo
