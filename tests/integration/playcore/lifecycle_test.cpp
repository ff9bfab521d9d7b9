// Runs of playcore_host.exe: closing the bar saves the volume, frees the
// engine, closes the lyrics host and ends the process with 0; the next start
// restores the volume; unreadable callbacks are not called; without the
// engine the bar refuses to start with its message.
#include <gtest/gtest.h>

#include "common/config.h"
#include "tests/integration/playcore/harness.h"

namespace quavio::playcore::itest {
namespace {

struct HostRun {
    DWORD exit_code = 0xFFFFFFFF;
    std::string result;
};

HostRun RunHost(const std::string& folder, const std::string& args) {
    HostRun run;
    std::string command = "\"" + folder + "\\playcore_host.exe\" " + args;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        return run;
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &run.exit_code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::vector<uint8_t> bytes = ReadFileBytes(folder + "\\host_result.txt");
    run.result.assign(bytes.begin(), bytes.end());
    return run;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PlaycoreLifecycle, ClosingSavesTheMutedVolumeAndEndsWithZero) {
    std::string dir = Folder();
    DeleteFileA((dir + "\\data\\config.ini").c_str());
    FakeLog log;
    log.Mark();
    HostRun run = RunHost(dir, "close");
    EXPECT_EQ(run.exit_code, 0u) << run.result;
    EXPECT_TRUE(Contains(run.result, "before mute 67\r\n")) << run.result;
    EXPECT_TRUE(Contains(run.result, "closing")) << run.result;
    EXPECT_FALSE(Contains(run.result, "still running"));
    EXPECT_TRUE(log.Has("Lyricon host WM_CLOSE"));
    IniFile ini(dir + "\\data\\config.ini");
    EXPECT_EQ(ini.ReadText("窗口", "音量", "absent"), "0");
}

TEST(PlaycoreLifecycle, NextStartRestoresTheVolume) {
    std::string dir = Folder();
    IniFile(dir + "\\data\\config.ini").WriteInt("窗口", "音量", 0);
    HostRun run = RunHost(dir, "restore");
    EXPECT_EQ(run.exit_code, 5u) << run.result;
    EXPECT_TRUE(Contains(run.result, "volume 0\r\n")) << run.result;
    EXPECT_TRUE(Contains(run.result, "unmuted 70\r\n")) << run.result;

    IniFile(dir + "\\data\\config.ini").WriteInt("窗口", "音量", 42);
    run = RunHost(dir, "restore");
    EXPECT_TRUE(Contains(run.result, "volume 42\r\n")) << run.result;
    EXPECT_TRUE(Contains(run.result, "unmuted 42\r\n")) << run.result;
}

TEST(PlaycoreLifecycle, LyricsButtonFollowsTheStoredVisibility) {
    struct Case {
        const char* stored;  // nullptr: no key
        const char* toggled;
    };
    const Case cases[] = {{nullptr, "Lyricon_隐藏歌词 0"}, {"1", "Lyricon_隐藏歌词 0"}, {"0", "Lyricon_隐藏歌词 1"},
                          {"yes", "Lyricon_隐藏歌词 1"}};
    std::string dir = Folder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        DeleteFileA((dir + "\\data\\config.ini").c_str());
        if (c.stored) IniFile(dir + "\\data\\config.ini").WriteText("歌词", "可视", c.stored);
        FakeLog log;
        log.Mark();
        HostRun run = RunHost(dir, "restore");
        EXPECT_EQ(run.exit_code, 5u);
        EXPECT_TRUE(log.Has(c.toggled));
    }
}

TEST(PlaycoreLifecycle, UnreadableCallbacksAreNotCalled) {
    HostRun run = RunHost(Folder(), "unreadable");
    EXPECT_EQ(run.exit_code, 6u) << run.result;
    EXPECT_TRUE(Contains(run.result, "returned")) << run.result;
}

TEST(PlaycoreLifecycle, RunTimeErrorShowsTheModuleMessageAndEnds) {
    std::string dir = Folder();
    std::string box_log = dir + "\\boxes.log";
    DeleteFileA(box_log.c_str());
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", box_log.c_str());
    HostRun run = RunHost(dir, "exhaust");
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", nullptr);
    EXPECT_EQ(run.exit_code, 0u) << run.result;
    EXPECT_TRUE(Contains(run.result, "title ")) << run.result;
    EXPECT_FALSE(Contains(run.result, "returned")) << run.result;
    std::vector<uint8_t> bytes = ReadFileBytes(box_log);
    std::string boxes(bytes.begin(), bytes.end());
    EXPECT_TRUE(Contains(boxes, "0||Playcore.dll出错,错误号:2\r\n错误信息:内存不足")) << boxes;
}

TEST(PlaycoreLifecycle, WithoutTheEngineTheBarShowsItsMessageAndEnds) {
    std::string dir = Folder() + "\\..\\playcore-nobass";
    std::string box_log = dir + "\\boxes.log";
    DeleteFileA(box_log.c_str());
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", box_log.c_str());
    HostRun run = RunHost(dir, "close");
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", nullptr);
    EXPECT_EQ(run.exit_code, 0u);
    std::vector<uint8_t> bytes = ReadFileBytes(box_log);
    std::string boxes(bytes.begin(), bytes.end());
    EXPECT_TRUE(Contains(boxes, "|Playcorebass初始化失败")) << boxes;
    EXPECT_TRUE(Contains(boxes, std::to_string(MB_ICONERROR) + "|")) << boxes;
    EXPECT_FALSE(Contains(run.result, "closing")) << "the process ended inside initialisation";
}

}  // namespace
}  // namespace quavio::playcore::itest
