// The receiving side of a hand-off: the path from [tmp] is inserted and
// played, an empty one is skipped, and one that arrives before the modules
// are loaded waits for the end of the start-up.
#include <gtest/gtest.h>

#include <thread>

#include "common/config.h"
#include "common/config_keys.h"
#include "common/int_text.h"
#include "platform/forms/forms.h"
#include "program/shell.h"
#include "tests/unit/program/config_file.h"
#include "tests/unit/program/fake_log.h"

namespace quavio {
namespace {

struct HandOffShell {
    Shell shell;
    HandOffShell() {
        test::ClearFakeLog();
        test::WriteConfigLines({"[tmp]", "0=C:\\a\\b.mp3"});
        shell.modules.SetFolder(test::FakesFolder());
    }
    ~HandOffShell() { test::RemoveConfigFile(); }
};

const char* kInsertB = "播放列表 播放列表_插入表项(\"b\", \"\", \"C:\\a\\b.mp3\", \"\", \"\", 1)";

TEST(HandOff, InsertsAndPlaysThePathAndDeletesTheKey) {
    HandOffShell t;
    t.shell.started_up = true;
    OnHandOff(t.shell);
    EXPECT_EQ(test::FakeLog(), std::vector<std::string>{kInsertB});
    EXPECT_EQ(Config().ReadText(cfg::kTmp, cfg::kHandOffPath, "<absent>"), "<absent>");

    // The key is gone: a second notice without a new path inserts nothing.
    OnHandOff(t.shell);
    test::WriteConfigLines({"[tmp]", "0="});
    OnHandOff(t.shell);
    EXPECT_EQ(test::FakeLog().size(), 1u);
}

TEST(HandOff, ArrivingBeforeTheModulesWaitsForTheEndOfStartUp) {
    HandOffShell t;
    OnHandOff(t.shell);
    test::WriteConfigLines({"[tmp]", "0=D:\\晴天.mp3"});
    OnHandOff(t.shell);
    EXPECT_TRUE(test::FakeLog().empty());
    InsertPendingHandOffs(t.shell);
    EXPECT_EQ(test::FakeLog(), (std::vector<std::string>{
                                   kInsertB,
                                   "播放列表 播放列表_插入表项(\"晴天\", \"\", \"D:\\晴天.mp3\", \"\", \"\", 1)",
                               }));
    InsertPendingHandOffs(t.shell);  // nothing twice
    EXPECT_EQ(test::FakeLog().size(), 2u);
}

// The sending side against a running instance that is busy: its window
// thread holds on to something else and answers nothing for 8 s.
TEST(HandOff, ABusyRunningInstanceHoldsASecondStartAtMostFiveSeconds) {
    HandOffShell t;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND running = nullptr;
    std::thread busy([&] {
        forms::Form form;
        forms::FormSpec spec;
        spec.caption = "Quavio";
        if (!form.Create(spec)) return;
        forms::SkinHost host;
        host.Create(form);
        running = form.hwnd();
        SetEvent(ready);
        Sleep(8000);  // no message is pumped meanwhile
    });
    ASSERT_EQ(WaitForSingleObject(ready, 10000), WAIT_OBJECT_0);
    forms::Form own;
    forms::FormSpec spec;
    spec.caption = "second";
    ASSERT_TRUE(own.Create(spec));
    t.shell.main_window = own.hwnd();
    t.shell.arguments = {"D:\\晴天.mp3"};
    WriteConfigText(cfg::kHandleSection, cfg::kHandle,
                    IntToText(static_cast<int32_t>(reinterpret_cast<intptr_t>(running))));

    const DWORD start = GetTickCount();
    HandOverToRunningInstance(t.shell);
    const DWORD took = GetTickCount() - start;
    EXPECT_GE(took, 4500u) << "it did wait for an answer";
    EXPECT_LT(took, 6000u);
    EXPECT_EQ(Config().ReadText(cfg::kTmp, cfg::kHandOffPath), "D:\\晴天.mp3");
    busy.join();
    CloseHandle(ready);
}

}  // namespace
}  // namespace quavio
