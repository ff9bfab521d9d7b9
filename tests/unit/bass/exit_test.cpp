// The engine never holds up the end of its process.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

DWORD RunHost(const char* mode) {
    std::string cmd = std::string("bass_exit_host.exe ") + mode;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcessA takes the command line through a non-const pointer, hence &cmd[0] and not
    // c_str().
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1000;
    // Stays 1001 if the host is still running after 20 seconds; the host's own codes are below 10,
    // so the value shows which stage failed.
    DWORD code = 1001;
    if (WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 1002);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(EngineExit, EndsPromptlyWhileAStreamPlays) {
    for (const char* mode : {"plain", "detach", "unload"}) EXPECT_EQ(RunHost(mode), 0u) << mode;
}

}  // namespace
