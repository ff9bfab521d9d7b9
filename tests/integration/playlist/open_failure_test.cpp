// A missing config.mdb and a wrong password end the process with
// "数据库打开失败" (the kit's message-box seam records the box).
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/integration/playlist/dll_fixture.h"

namespace quavio::playlist::testing {
namespace {

struct Outcome {
    ChildResult run;
    std::string boxes;
};

Outcome OpenIn(const std::string& name, bool with_db, const char* password) {
    std::string dir = Folder() + "\\" + name;
    EnsureFolder(dir);
    for (const char* f : {"playlist_host.exe", "播放列表.dll", "Playcore.dll"})
        CopyFileA((Folder() + "\\" + f).c_str(), (dir + "\\" + f).c_str(), FALSE);
    PrepareFolder(dir, with_db, password);
    std::string log = dir + "\\boxes.log";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", log.c_str());
    Outcome o;
    o.run = RunChild(dir + "\\playlist_host.exe", "open", 30000);
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", nullptr);
    o.boxes = ReadFileText(log);
    return o;
}

TEST(PlaylistOpen, MissingFileAndWrongPasswordEndTheProcess) {
    struct Case {
        const char* name;
        bool with_db;
        const char* password;
    } cases[] = {{"nodb", false, nullptr}, {"badpw", true, "zx847395061"}, {"emptypw", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = OpenIn(c.name, c.with_db, c.password);
        ASSERT_TRUE(o.run.finished);
        EXPECT_EQ(o.run.exit_code, 0u);  // ended inside the module, not by the host
        EXPECT_NE(o.boxes.find("数据库打开失败"), std::string::npos) << o.boxes;
        EXPECT_EQ(o.boxes.find(cfg::kDbPasswordDefault), std::string::npos);
        // The module never makes the file.
        if (!c.with_db) {
            EXPECT_EQ(GetFileAttributesA((Folder() + "\\" + c.name + "\\config.mdb").c_str()),
                      INVALID_FILE_ATTRIBUTES);
        }
    }
}

TEST(PlaylistOpen, TheShippedFileWithTheSettingsPasswordOpens) {
    Outcome o = OpenIn("goodpw", true, "zx847395062");
    ASSERT_TRUE(o.run.finished);
    EXPECT_EQ(o.run.exit_code, 7u);  // the host got a window back
    EXPECT_TRUE(o.boxes.empty()) << o.boxes;
}

}  // namespace
}  // namespace quavio::playlist::testing
