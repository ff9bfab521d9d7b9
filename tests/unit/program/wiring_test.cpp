// The command callback and the workers through the real module boundary:
// the fake modules log what reaches them.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "modules/contract/names.h"
#include "platform/forms/forms.h"
#include "program/shell.h"
#include "tests/unit/program/fake_log.h"

namespace quavio {
namespace {

struct FakeView : MainView {
    std::string text;
    bool locked = false;
    HWND Handle() const override { return nullptr; }
    std::string SearchText() const override { return text; }
    void SetSearchText(const std::string& t) override { text = t; }
    void SetTrayLockChecked(bool c) override { locked = c; }
};

int32_t T(const char* s) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(s)); }

class Wiring : public ::testing::Test {
protected:
    void SetUp() override {
        test::ClearFakeLog();
        shell.modules.SetFolder(test::FakesFolder());
        ASSERT_TRUE(CreateRelay(shell));
        shell.view = &view;
        InstallShell(&shell);
    }
    void TearDown() override { InstallShell(nullptr); }

    Shell shell;
    FakeView view;
};

TEST_F(Wiring, InsertCodesSwapHashAndLyricsAndSetThePlayFlag) {
    CommandCallbackEntry(14, T("歌名"), T("HASH14"), T("http://lrc/1"), T("03:21"), T("专辑"), 0, 0, 0, 0);
    CommandCallbackEntry(15, T("歌名2"), T("HASH15"), T("lrc2"), T("04:00"), T(""), 0, 0, 0, 0);
    EXPECT_EQ(test::FakeLog(), (std::vector<std::string>{
        "播放列表 播放列表_插入表项(\"歌名\", \"http://lrc/1\", \"HASH14\", \"03:21\", \"专辑\", 1)",
        "播放列表 播放列表_插入表项(\"歌名2\", \"lrc2\", \"HASH15\", \"04:00\", \"\", 0)",
    }));
}

TEST_F(Wiring, DownloadCodePassesPlayAndCopyHashesCrosswise) {
    CommandCallbackEntry(7, T("视频"), T("无损"), T("复制"), T("高品"), T("播放"), T("标题"), 0, 0, 0);
    EXPECT_EQ(test::FakeLog(), (std::vector<std::string>{
        "download 下载接口_提交音质(\"视频\", \"无损\", \"播放\", \"高品\", \"复制\", \"标题\", 1)",
    }));
}

TEST_F(Wiring, SettingsLockAndUnknownCodes) {
    int shown_page = -1;
    bool box_checked = false;
    shell.settings.show = [&](int page) { shown_page = page; };
    shell.settings.is_loaded = [] { return false; };
    shell.settings.check_lock_box = [&] { box_checked = true; };
    CommandCallbackEntry(8, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(shown_page, 4);
    CommandCallbackEntry(9, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(view.locked);
    EXPECT_FALSE(box_checked);  // settings window not loaded: only the tray mark
    shell.settings.is_loaded = [] { return true; };
    CommandCallbackEntry(9, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(box_checked);
    for (int code : {0, 1, 3, 5, 10, 12, 13, 16, 99, -7})
        CommandCallbackEntry(code, T("x"), T("y"), T("z"), 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(test::FakeLog().empty());
}

TEST_F(Wiring, SearchCodeFillsTheBoxAndSearchesOnAWorker) {
    CommandCallbackEntry(11, T("周杰伦 晴天"), 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(view.text, "周杰伦 晴天");
    EXPECT_EQ(test::WaitForFakeLog(1),
              std::vector<std::string>{"Seeklist 子程序_搜索歌曲入口(\"周杰伦 晴天\")"});
    // Blanks only: the box shows them, nothing is searched.
    test::ClearFakeLog();
    CommandCallbackEntry(11, T("   "), 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(view.text, "   ");
    StartSongSearch(shell);
    view.text = "";
    StartSongSearch(shell);
    EXPECT_TRUE(test::FakeLog().empty());
}

TEST_F(Wiring, PlayRequestPlaysAPathUnresolvedWithAnEmptyHash) {
    std::vector<std::string> asked;
    shell.resolve_song_hash = [&](const std::string& h) { asked.push_back(h); return "http://x/" + h; };
    CommandCallbackEntry(2, T("本地"), T("C:\\音乐\\a b.mp3"), T("C:\\lrc\\a.lrc"), 5, 6, 7, 0, 0, 0);
    EXPECT_EQ(test::WaitForFakeLog(1), std::vector<std::string>{
        "Playcore 播放接口_播放(\"本地\", \"C:\\音乐\\a b.mp3\", \"C:\\lrc\\a.lrc\", \"\")"});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(shell.play_request.title, "本地");
    EXPECT_EQ(shell.play_request.values[2], 7);

    test::ClearFakeLog();
    CommandCallbackEntry(2, T("在线"), T("0123ABCD"), T(""), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(test::WaitForFakeLog(1), std::vector<std::string>{
        "Playcore 播放接口_播放(\"在线\", \"http://x/0123ABCD\", \"\", \"0123ABCD\")"});
}

TEST_F(Wiring, TwoQuickPlayRequestsDeliverOnlyTheSecond) {
    std::promise<void> release;
    std::promise<void> first_resolved;
    std::shared_future<void> may_finish = release.get_future().share();
    shell.resolve_song_hash = [may_finish, &first_resolved](const std::string& h) {
        if (h == "FIRST") {
            may_finish.wait();  // still resolving when the second request comes
            first_resolved.set_value();
        }
        return "http://x/" + h;
    };
    CommandCallbackEntry(2, T("一"), T("FIRST"), T(""), 0, 0, 0, 0, 0, 0);
    CommandCallbackEntry(2, T("二"), T("SECOND"), T(""), 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(test::WaitForFakeLog(1).size(), 1u);
    release.set_value();
    first_resolved.get_future().wait();
    test::PumpPending();
    EXPECT_EQ(test::FakeLog(), std::vector<std::string>{
        "Playcore 播放接口_播放(\"二\", \"http://x/SECOND\", \"\", \"SECOND\")"});
}

TEST_F(Wiring, InsertCodesSupersedeAPlayRequestStillResolving) {
    std::promise<void> release;
    std::promise<void> resolved;
    std::shared_future<void> may_finish = release.get_future().share();
    shell.resolve_song_hash = [may_finish, &resolved](const std::string& h) {
        may_finish.wait();
        resolved.set_value();
        return "http://x/" + h;
    };
    CommandCallbackEntry(2, T("慢"), T("SLOW"), T(""), 0, 0, 0, 0, 0, 0);
    CommandCallbackEntry(15, T("加"), T("H"), T(""), T(""), T(""), 0, 0, 0, 0);
    release.set_value();
    resolved.get_future().wait();
    test::PumpPending();
    EXPECT_EQ(test::FakeLog(), std::vector<std::string>{
        "播放列表 播放列表_插入表项(\"加\", \"\", \"H\", \"\", \"\", 0)"});
}

TEST_F(Wiring, CommandsFromAnotherThreadRunOnTheWindowThread) {
    DWORD ran_on = 0;
    shell.settings.show = [&](int) { ran_on = GetCurrentThreadId(); };
    std::thread t([] { CommandCallbackEntry(8, 0, 0, 0, 0, 0, 0, 0, 0, 0); });
    const DWORD deadline = GetTickCount() + 10000;
    while (!ran_on && static_cast<int32_t>(GetTickCount() - deadline) < 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT | QS_SENDMESSAGE);
        test::PumpPending();  // runs the sent message too
    }
    t.join();
    EXPECT_EQ(ran_on, GetCurrentThreadId());
}

TEST_F(Wiring, ACallerOnAnotherThreadNeverWaitsForTheWindowThread) {
    // The window thread is busy (it pumps nothing) while a module's worker
    // reports a play action; the worker's texts are gone once it returns.
    DWORD took = 0;
    std::thread t([&] {
        std::string title = "歌名", hash = "HASH14", lyrics = "http://lrc/1";
        const DWORD start = GetTickCount();
        CommandCallbackEntry(14, T(title.c_str()), T(hash.c_str()), T(lyrics.c_str()), T("03:21"), T(""), 0, 0,
                             0, 0);
        took = GetTickCount() - start;
        title.assign(title.size(), 'x');
        hash.assign(hash.size(), 'x');
    });
    t.join();
    EXPECT_LT(took, 100u);
    EXPECT_TRUE(test::FakeLog().empty()) << "nothing ran off the window thread";
    EXPECT_EQ(test::WaitForFakeLog(1), std::vector<std::string>{
        "播放列表 播放列表_插入表项(\"歌名\", \"http://lrc/1\", \"HASH14\", \"03:21\", \"\", 1)"});
}

// Exit's wait for workers runs on the shell's clock: a worker that still
// waits on the network is left behind once the bound has passed.
TEST_F(Wiring, TheWaitForWorkersAtExitIsBoundedOnTheShellsClock) {
    uint32_t now = 0;
    shell.clock = [&now] { return now += 100; };
    std::promise<void> release;
    std::shared_future<void> may_finish = release.get_future().share();
    shell.resolve_song_hash = [may_finish](const std::string& h) {
        may_finish.wait();
        return "http://x/" + h;
    };
    CommandCallbackEntry(2, T("慢"), T("SLOW"), T(""), 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(ShellWorkersRunning(shell));
    const DWORD start = GetTickCount();
    EXPECT_FALSE(WaitForShellWorkers(shell, kExitWorkerWaitMs));
    EXPECT_LT(GetTickCount() - start, 500u) << "ten steps of the shell's clock, not a second of real time";
    release.set_value();
    EXPECT_TRUE(WaitForShellWorkers(shell, 1000000));
    EXPECT_FALSE(ShellWorkersRunning(shell));
}

TEST_F(Wiring, CursorCallbackSetsTheMainWindowPointerFromAnyThread) {
    forms::Form form;
    forms::FormSpec spec;
    spec.caption = "cursor host";
    ASSERT_TRUE(form.Create(spec));
    shell.main_window = form.hwnd();
    std::thread([] { CursorCallbackEntry(1); }).join();
    EXPECT_EQ(forms::WindowCursor(form.hwnd()), forms::CursorKind::kHand);
    std::thread([] { CursorCallbackEntry(2); }).join();  // anything but 1 is the arrow
    EXPECT_EQ(forms::WindowCursor(form.hwnd()), forms::CursorKind::kArrow);
    CursorCallbackEntry(1);
    CursorCallbackEntry(0);
    EXPECT_EQ(forms::WindowCursor(form.hwnd()), forms::CursorKind::kArrow);
}

}  // namespace
}  // namespace quavio
