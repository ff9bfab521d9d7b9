// The receiving side of a hand-off: the path from [tmp] is inserted and
// played, an empty one is skipped, and one that arrives before the modules
// are loaded waits for the end of the start-up.
#include <gtest/gtest.h>

#include "common/config.h"
#include "common/config_keys.h"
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

}  // namespace
}  // namespace quavio
