// Killing the process at random moments during a run of inserts loses no
// row whose insert had returned, and the file always opens again.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "tests/integration/playlist/dll_fixture.h"

namespace quavio::playlist::testing {
namespace {

constexpr int kKills = 60;

struct Handle {
    HANDLE h = nullptr;
    ~Handle() {
        if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

void Drain(HANDLE pipe, std::string& out) {
    DWORD avail = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
        char buf[4096];
        DWORD n = 0;
        if (!ReadFile(pipe, buf, avail < sizeof buf ? avail : sizeof buf, &n, nullptr) || n == 0) break;
        out.append(buf, n);
    }
}

// Numbers of complete lines.
std::vector<long> Acknowledged(const std::string& out) {
    std::vector<long> nums;
    for (const std::string& line : Lines(out)) {
        std::string t = line;
        if (!t.empty() && t.back() == '\r') t.pop_back();
        if (!t.empty()) nums.push_back(atol(t.c_str()));
    }
    return nums;
}

std::set<std::string> StoredAddresses(const std::string& folder, bool* opened, std::string* integrity) {
    std::set<std::string> out;
    store::Database db;
    *opened = db.Open(folder + "\\config.mdb", cfg::kDbPasswordDefault) == store::OpenResult::kOk;
    if (!*opened) return out;
    *integrity = db.Query("PRAGMA integrity_check").Field(1);
    for (store::RecordSet rs = db.Query("SELECT 歌曲地址 FROM 歌曲列表"); !rs.AtEnd(); rs.Next())
        out.insert(rs.Field(1));
    return out;
}

std::string AddressOf(long i) { return "D:\\音乐\\淺\\" + std::to_string(i) + ".mp3"; }

TEST(PlaylistKill, NoReturnedInsertIsLostAndTheFileAlwaysOpens) {
    std::string dir = Folder() + "\\kill";
    EnsureFolder(dir);
    for (const char* f : {"playlist_host.exe", "播放列表.dll", "Playcore.dll"})
        ASSERT_TRUE(CopyFileA((Folder() + "\\" + f).c_str(), (dir + "\\" + f).c_str(), FALSE)) << f;
    PrepareFolder(dir);

    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay_ms(0, 250);

    std::set<long> acked;
    long next = 1;
    int kills_during_inserts = 0;
    for (int round = 0; round < kKills; ++round) {
        SECURITY_ATTRIBUTES sa = {};
        sa.nLength = sizeof(sa);
        sa.bInheritHandle = TRUE;
        Handle read_end, write_end;
        ASSERT_TRUE(CreatePipe(&read_end.h, &write_end.h, &sa, 1 << 16));
        SetHandleInformation(read_end.h, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = write_end.h;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        std::string cmd = "\"" + dir + "\\playlist_host.exe\" insert " + std::to_string(next);
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(), &si, &pi));
        Handle process{pi.hProcess}, thread{pi.hThread};
        CloseHandle(write_end.h);
        write_end.h = nullptr;

        // Wait for the run of inserts to start, then kill at a random moment.
        std::string out;
        DWORD start = GetTickCount();
        while (out.find('\n') == std::string::npos && GetTickCount() - start < 30000) {
            Drain(read_end.h, out);
            if (WaitForSingleObject(process.h, 2) == WAIT_OBJECT_0) break;
        }
        DWORD until = GetTickCount() + delay_ms(rng);
        while (GetTickCount() < until) {
            Drain(read_end.h, out);
            Sleep(1);
        }
        bool running = WaitForSingleObject(process.h, 0) == WAIT_TIMEOUT;
        TerminateProcess(process.h, 1);
        WaitForSingleObject(process.h, 10000);
        Drain(read_end.h, out);
        ASSERT_TRUE(running) << "the host ended by itself in round " << round;
        if (out.find('\n') != std::string::npos) ++kills_during_inserts;

        for (long i : Acknowledged(out)) {
            acked.insert(i);
            if (i >= next) next = i + 1;
        }
        bool opened = false;
        std::string integrity;
        std::set<std::string> stored = StoredAddresses(dir, &opened, &integrity);
        ASSERT_TRUE(opened) << "round " << round;
        ASSERT_EQ(integrity, "ok") << "round " << round;
        for (long i : acked) ASSERT_TRUE(stored.count(AddressOf(i))) << "row " << i << " lost in round " << round;
        // An insert cut short may have landed without being acknowledged: at most one per round.
        ASSERT_LE(stored.size(), acked.size() + round + 1);
    }
    printf("%d kills, %d during inserts, %zu inserts acknowledged\n", kKills, kills_during_inserts, acked.size());
    EXPECT_GE(kills_during_inserts, 50);
    EXPECT_GT(acked.size(), 50u);
}

}  // namespace
}  // namespace quavio::playlist::testing
