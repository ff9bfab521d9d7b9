// The download window over the queue, in process: what the rows and the
// timer show as transfers report back, with the transfers faked.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "modules/fetchdock/download_window.h"
#include "tests/support/pump/message_pump.h"

namespace quavio::fetchdock {
namespace {

using test::Pump;

struct Started {
    TransferStart start;
    uint32_t ticket;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(window_.Load(owner_));
        Pump();
    }
    void TearDown() override {
        DestroyWindow(window_.hwnd());
        DestroyWindow(owner_);
    }

    std::string Cell(int row, int column) { return window_.list().CellText(row, column); }
    void Add(const std::string& url, const std::string& title = "歌手 - 歌名", const std::string& folder = "C:\\m") {
        window_.AddTask(url, title, folder, title + ".mp3", "高品");
    }

    HWND owner_ = nullptr;
    bool online_ = true;
    bool can_run_ = true;
    std::vector<Started> started_;
    DownloadWindow window_{DownloadWindow::Ports{
        [this] { return online_; },
        [this](const TransferStart& s, uint32_t ticket) {
            if (can_run_) started_.push_back({s, ticket});
            return can_run_;
        },
        nullptr}};
};

TEST_F(WindowTest, FormAndColumns) {
    EXPECT_TRUE(IsWindowVisible(window_.hwnd()));
    EXPECT_EQ(GetWindow(window_.hwnd(), GW_OWNER), owner_);
    RECT r;
    GetWindowRect(window_.hwnd(), &r);
    EXPECT_EQ(r.right - r.left, 599);
    EXPECT_EQ(r.bottom - r.top, 544);
    auto& list = window_.list();
    ASSERT_EQ(list.ColumnCount(), 5);
    int widths[] = {40, 200, 50, 180, 80};
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(list.ColumnWidth(c), widths[c - 1]);
    EXPECT_EQ(list.Top(), 32);
    EXPECT_EQ(list.Height(), 544 - 32);
    EXPECT_EQ(list.Width(), 599);

    window_.SetVisible(0);
    EXPECT_FALSE(IsWindowVisible(window_.hwnd()));
    window_.SetVisible(0);
    EXPECT_TRUE(IsWindowVisible(window_.hwnd()));
    window_.SetVisible(5);
    EXPECT_TRUE(IsWindowVisible(window_.hwnd()));
}

TEST_F(WindowTest, RowsFollowTheirTransfers) {
    Add("http://h/1", "甲 - 一");
    Add("http://h/2", "乙 - 二");
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(Cell(1, 1), "1");
    EXPECT_EQ(Cell(2, 1), "2");
    EXPECT_EQ(Cell(2, 2), "乙 - 二");
    EXPECT_EQ(Cell(2, 3), "高品");
    EXPECT_EQ(Cell(1, 5), "等待下载");
    EXPECT_EQ(Cell(2, 5), "等待下载");
    EXPECT_EQ(started_[0].start.file_name, "甲 - 一.mp3");

    // Progress from the worker's thread.
    uint32_t ticket = started_[0].ticket;
    std::thread([&] { window_.ReportProgress(ticket, 4194304, 1572864); }).join();
    Pump();
    EXPECT_EQ(Cell(1, 5), "下载中");
    EXPECT_EQ(Cell(1, 4), "1.5MB/4.0MB 37%  0.00KB/s");
    EXPECT_EQ(window_.list().CellProgress(1, 4), 37);
    EXPECT_EQ(window_.timer().Interval(), 1000);

    window_.ReportProgress(ticket, 4194304, 1572864 + 120 * 1024);
    Pump();
    window_.timer().Fire();
    EXPECT_EQ(Cell(1, 4), "1.6MB/4.0MB 40%  120.00KB/s");

    window_.ReportProgress(ticket, 4194304, 4194304);
    window_.ReportEnd(ticket, true);
    Pump();
    EXPECT_EQ(Cell(1, 5), "下载完成");
    EXPECT_EQ(Cell(1, 4), "4.0MB  100%");
    EXPECT_EQ(window_.list().CellProgress(1, 4), 100);
    EXPECT_EQ(window_.timer().Interval(), 0);
    ASSERT_EQ(started_.size(), 2u);
    EXPECT_EQ(started_[1].start.row, 2);

    // A late report of the finished transfer changes nothing.
    window_.ReportEnd(ticket, false);
    window_.ReportProgress(ticket, 10, 1);
    Pump();
    EXPECT_EQ(Cell(1, 5), "下载完成");
    EXPECT_EQ(Cell(2, 5), "等待下载");

    window_.ReportEnd(started_[1].ticket, false);
    Pump();
    EXPECT_EQ(Cell(2, 5), "下载失败");
    EXPECT_FALSE(window_.queue().Busy());
}

TEST_F(WindowTest, UnknownSizeShowsNoPercent) {
    Add("http://h/1");
    window_.ReportProgress(started_[0].ticket, -1, 3 * 1048576);
    Pump();
    EXPECT_EQ(Cell(1, 4), "3.0MB  0.00KB/s");
    EXPECT_EQ(window_.list().CellProgress(1, 4), 0);
    window_.ReportEnd(started_[0].ticket, true);
    Pump();
    EXPECT_EQ(Cell(1, 4), "3.0MB  100%");
    EXPECT_EQ(Cell(1, 5), "下载完成");
}

TEST_F(WindowTest, ATransferThatCannotStartFailsAndTheQueueMovesOn) {
    Add("http://h/1");
    Add("http://h/2");
    can_run_ = false;
    window_.ReportEnd(started_[0].ticket, true);
    Pump();
    EXPECT_EQ(Cell(1, 5), "下载完成");
    EXPECT_EQ(Cell(2, 5), "下载失败");
    EXPECT_FALSE(window_.queue().Busy());
    can_run_ = true;
    Add("http://h/3");
    ASSERT_EQ(started_.size(), 2u);
    EXPECT_EQ(started_[1].start.row, 3);
}

TEST_F(WindowTest, OfflineAndOtherSchemesWait) {
    Add("ftp://h/1");
    online_ = false;
    Add("http://h/2");
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(Cell(1, 5), "等待下载");
    EXPECT_EQ(Cell(2, 5), "等待下载");
    online_ = true;
    Add("http://h/3");
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0].start.row, 2);  // the offline row was passed over
    EXPECT_EQ(started_[0].start.url, "http://h/2");
}

TEST_F(WindowTest, TasksAddedFromAnotherThreadLandOnTheWindowThread) {
    // The window thread is not pumping while the adder runs: the adder must
    // not wait for it, and its texts are gone with its stack by the time
    // the row is made.
    std::atomic<bool> returned{false};
    std::thread adder([&] {
        Add("http://h/1", "线程");
        returned = true;
    });
    DWORD until = GetTickCount() + 5000;
    while (!returned && GetTickCount() < until) Sleep(1);
    EXPECT_TRUE(returned) << "the adder waited for the window thread";
    while (!returned) Pump(10);
    adder.join();
    until = GetTickCount() + 5000;
    while (window_.list().RowCount() == 0 && GetTickCount() < until) Pump(10);
    ASSERT_EQ(window_.list().RowCount(), 1);
    EXPECT_EQ(Cell(1, 2), "线程");
    EXPECT_EQ(started_.size(), 1u);
}

TEST_F(WindowTest, ReportsAfterDestructionDoNotBlockTheNextWindow) {
    Add("http://h/1");
    uint32_t old_ticket = started_[0].ticket;
    DestroyWindow(window_.hwnd());
    std::thread([&] {
        window_.ReportProgress(old_ticket, 100, 10);
        window_.ReportEnd(old_ticket, true);
    }).join();
    Pump();
    ASSERT_TRUE(window_.Load(owner_));
    EXPECT_EQ(window_.list().RowCount(), 0);
    EXPECT_EQ(window_.list().ColumnCount(), 5);
    Add("http://h/2");
    ASSERT_EQ(started_.size(), 2u);
    EXPECT_EQ(started_[1].start.row, 1);
    window_.ReportProgress(started_[1].ticket, 1000, 500);
    Pump();
    EXPECT_EQ(Cell(1, 5), "下载中");
    EXPECT_EQ(window_.list().CellProgress(1, 4), 50);
}

TEST_F(WindowTest, TheCloseButtonOnlyHides) {
    HWND host = forms::SkinHostOf(window_.hwnd());
    ASSERT_TRUE(host);
    // The close button sits at the right end of the caption band.
    RECT r;
    GetClientRect(host, &r);
    LPARAM at = MAKELPARAM(r.right - 16, 16);
    SendMessageA(host, WM_MOUSEMOVE, 0, at);
    SendMessageA(host, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(host, WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_TRUE(IsWindow(window_.hwnd()));
    EXPECT_FALSE(IsWindowVisible(window_.hwnd()));
}

}  // namespace
}  // namespace quavio::fetchdock
