#include "modules/fetchdock/core/download_queue.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace quavio::fetchdock {
namespace {

const auto kOnline = [] { return true; };
const auto kOffline = [] { return false; };

struct QueueFixture : ::testing::Test {
    DownloadQueue q;
    std::optional<TransferStart> Add(const std::string& url, const std::string& folder = "D:\\m",
                                     const std::function<bool()>& online = kOnline) {
        std::optional<TransferStart> start;
        q.Add(url, "歌手 - 歌" + std::to_string(q.RowCount() + 1), folder, "f" + std::to_string(q.RowCount() + 1),
              "高品", online, &start);
        return start;
    }
    std::string State(int row) const { return StateText(q.Row(row).state); }
};

TEST_F(QueueFixture, OneTransferAtATimeInRowOrder) {
    auto first = Add("http://h/1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->row, 1);
    EXPECT_EQ(first->url, "http://h/1");
    EXPECT_EQ(first->file_name, "f1");
    EXPECT_FALSE(Add("http://h/2"));  // waits
    EXPECT_EQ(State(1), "等待下载");
    EXPECT_EQ(State(2), "等待下载");
    EXPECT_EQ(q.Row(2).quality, "高品");

    q.Progress(1, 4194304, 1572864);
    EXPECT_EQ(State(1), "下载中");
    EXPECT_EQ(q.TimerInterval(), 1000);
    EXPECT_EQ(q.Row(1).progress, 37);
    EXPECT_EQ(q.Row(1).progress_text, "1.5MB/4.0MB 37%  0.00KB/s");

    auto next = q.Finished(1, true);
    EXPECT_EQ(State(1), "下载完成");
    EXPECT_EQ(q.Row(1).progress, 100);
    EXPECT_EQ(q.Row(1).progress_text, "4.0MB  100%");
    EXPECT_EQ(q.TimerInterval(), 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->row, 2);
    EXPECT_TRUE(q.Busy());

    EXPECT_FALSE(q.Finished(2, true));
    EXPECT_FALSE(q.Busy());
    EXPECT_EQ(q.Position(), 2);
    // Idle again: a new task starts by itself.
    auto third = Add("http://h/3");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->row, 3);
}

TEST_F(QueueFixture, SpeedIsWhatArrivedSinceTheLastTick) {
    ASSERT_TRUE(Add("http://h/1"));
    q.Progress(1, 10 << 20, 100 * 1024);  // tick at once: previous = 100 KB
    q.Progress(1, 10 << 20, 300 * 1024);
    q.Tick();
    EXPECT_EQ(q.Row(1).progress_text, "0.3MB/10.0MB 2%  200.00KB/s");
    q.Progress(1, 10 << 20, 300 * 1024 + 2048 * 1024);
    q.Tick();
    EXPECT_EQ(q.Row(1).progress_text, "2.3MB/10.0MB 22%  2.00MB/s");
}

TEST_F(QueueFixture, SpeedStartsAfreshForTheNextTransfer) {
    ASSERT_TRUE(Add("http://h/1"));
    Add("http://h/2");
    q.Progress(1, 8 << 20, 1 << 20);
    q.Progress(1, 8 << 20, 8 << 20);
    q.Tick();
    q.Finished(1, true);
    q.Progress(2, 1 << 20, 10 * 1024);
    EXPECT_EQ(q.Row(2).progress_text, "0.0MB/1.0MB 0%  0.00KB/s");
}

TEST_F(QueueFixture, UnknownSizeShowsNoPercentAndCompletesWithItsSize) {
    ASSERT_TRUE(Add("http://h/1"));
    q.Progress(1, -1, 3 << 20);
    EXPECT_EQ(q.Row(1).progress, 0);
    EXPECT_EQ(q.Row(1).progress_text, "3.0MB  0.00KB/s");
    q.Finished(1, true);
    EXPECT_EQ(q.Row(1).progress_text, "3.0MB  100%");
    EXPECT_EQ(State(1), "下载完成");
}

TEST_F(QueueFixture, AFailedTransferDoesNotStallTheQueue) {
    ASSERT_TRUE(Add("http://h/1"));
    Add("http://h/2");
    q.Progress(1, 1000, 100);
    auto next = q.Finished(1, false);
    EXPECT_EQ(State(1), "下载失败");
    EXPECT_EQ(q.Row(1).progress, 10);
    EXPECT_EQ(q.TimerInterval(), 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->row, 2);
    EXPECT_FALSE(q.Finished(2, false));
    EXPECT_FALSE(q.Busy());
}

TEST_F(QueueFixture, OnlyWebAddressesStartByTheirOwnAddition) {
    EXPECT_FALSE(Add("ftp://h/1"));
    EXPECT_FALSE(Add("C:\\music\\a.mp3"));
    EXPECT_EQ(q.Position(), 0);
    EXPECT_EQ(State(1), "等待下载");
    // Capitals start; the position moves to the first row not yet run.
    auto start = Add("HTTP://h/3");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->row, 1);
    EXPECT_EQ(start->url, "ftp://h/1");
}

TEST_F(QueueFixture, OfflineAdditionIsPassedOver) {
    bool asked = false;
    EXPECT_FALSE(Add("http://h/1", "D:\\m", [&] { asked = true; return false; }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(q.Position(), 1);
    EXPECT_FALSE(q.Busy());
    auto start = Add("http://h/2");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->row, 2);
    EXPECT_EQ(State(1), "等待下载");
}

TEST_F(QueueFixture, OnlineIsNotAskedWhileBusyOrForOtherSchemes) {
    ASSERT_TRUE(Add("http://h/1"));
    bool asked = false;
    Add("http://h/2", "D:\\m", [&] { asked = true; return true; });
    Add("ftp://h/3", "D:\\m", [&] { asked = true; return true; });
    EXPECT_FALSE(asked);
}

TEST_F(QueueFixture, TheLatestFolderAppliesToEveryLaterStart) {
    ASSERT_EQ(Add("http://h/1", "D:\\a")->folder, "D:\\a");
    Add("http://h/2", "D:\\b");
    Add("http://h/3", "D:\\c");
    EXPECT_EQ(q.Finished(1, true)->folder, "D:\\c");
}

TEST_F(QueueFixture, ReportsOfOtherRowsAreDropped) {
    ASSERT_TRUE(Add("http://h/1"));
    Add("http://h/2");
    q.Progress(2, 100, 50);
    EXPECT_EQ(State(2), "等待下载");
    EXPECT_FALSE(q.Finished(2, true));
    EXPECT_EQ(State(2), "等待下载");
    EXPECT_TRUE(q.Busy());
    q.Tick();  // nothing reported yet
    EXPECT_EQ(q.Row(1).progress_text, "");
}

TEST_F(QueueFixture, DifferentSongsOfOneFileNameGetNumberedNames) {
    struct Case {
        const char* url;
        const char* folder;
        const char* name;
        const char* given;
    } cases[] = {
        {"http://h/a", "D:\\m", "Singer/Song.mp3", "Singer_Song.mp3"},
        {"http://h/b", "D:\\m", "Singer:Song.mp3", "Singer_Song (2).mp3"},  // another song
        {"http://h/a", "D:\\m", "Singer/Song.mp3", "Singer_Song.mp3"},      // the first song again
        {"http://h/c", "D:\\M", "singer?song.MP3", "singer_song (3).MP3"},   // case does not tell files apart
        {"http://h/c", "D:\\m", "Singer_Song.mp3", "Singer_Song (3).mp3"},   // that song keeps its number
        {"http://h/d", "D:\\other", "Singer_Song.mp3", "Singer_Song.mp3"},  // another folder
        {"http://h/e", "D:\\m", "noext", "noext"},
        {"http://h/f", "D:\\m", "noext", "noext (2)"},
        {"http://h/g", "D:\\m", ".hidden", ".hidden"},
        {"http://h/h", "D:\\m", ".hidden", ".hidden (2)"},
    };
    for (const auto& c : cases) {
        std::optional<TransferStart> start;
        q.Add(c.url, "t", c.folder, c.name, "q", kOnline, &start);
        if (!start) start = q.Finished(q.Position(), true);
        ASSERT_TRUE(start) << c.name;
        EXPECT_EQ(start->file_name, c.given) << c.url << " " << c.name;
        EXPECT_FALSE(q.Finished(start->row, true));
    }
}

TEST_F(QueueFixture, AFailedRowSaysWhy) {
    const TransferEnd ends[] = {TransferEnd::kConnection, TransferEnd::kServerError, TransferEnd::kFolder,
                                TransferEnd::kDiskWrite, TransferEnd::kCutShort, TransferEnd::kFileInUse};
    std::set<std::string> texts;
    for (TransferEnd end : ends) {
        auto start = Add("http://h/x");
        if (!start) start = q.Finished(q.Position(), true);
        ASSERT_TRUE(start);
        q.Progress(start->row, 1000, 400);
        q.Finished(start->row, end);
        EXPECT_EQ(State(start->row), "下载失败");
        EXPECT_EQ(q.Row(start->row).progress, 40);  // the bar stays where it broke off
        texts.insert(q.Row(start->row).progress_text);
    }
    EXPECT_EQ(texts.size(), std::size(ends));
    EXPECT_EQ(texts.count(""), 0u);
    // Without a reason the row keeps its last progress text.
    auto start = Add("http://h/y");
    q.Progress(start->row, 1000, 500);
    q.Finished(start->row, false);
    EXPECT_EQ(q.Row(start->row).progress_text, "0.0MB/0.0MB 50%  0.00KB/s");
}

TEST_F(QueueFixture, ARowWithoutAnAddressShowsAsFailedAndIsPassedOver) {
    EXPECT_FALSE(Add(""));
    EXPECT_EQ(State(1), "下载失败");
    EXPECT_EQ(q.Row(1).progress_text, EndText(TransferEnd::kNoAddress));
    EXPECT_EQ(q.Position(), 0);
    // The next addition starts at the failed row; the window ends it at once.
    auto start = Add("http://h/2");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->row, 1);
    auto next = q.Finished(1, false);
    EXPECT_EQ(State(1), "下载失败");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->url, "http://h/2");
}

}  // namespace
}  // namespace quavio::fetchdock
