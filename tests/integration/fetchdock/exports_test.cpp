// Fetchdock.dll through its exports, loaded by name from this folder, with
// its transfers going to the loopback fake server.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/binder.h"
#include "modules/contract/names.h"
#include "tests/fakes/http/fake_http_client.h"
#include "tests/support/pump/message_pump.h"

namespace {

namespace names = quavio::names;
namespace fake = quavio::fake;
using quavio::test::Pump;
using quavio::test::PumpUntil;

quavio::Binder& Modules() {
    static quavio::Binder binder;
    return binder;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Root() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "fetchdock_exports";
}

std::string Folder(const std::string& name) { return Root() + "\\" + name; }

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

void AddTask(const std::string& url, const std::string& title, const std::string& folder, const std::string& file,
             const std::string& quality = "标准") {
    Modules().Call(names::kFetchdockDll, names::kFetchAdd, url.c_str(), title.c_str(), folder.c_str(), file.c_str(),
                   quality.c_str());
}

// Paths of the fake's requests in arrival order.
std::vector<std::string> RequestOrder() {
    char log[MAX_PATH] = {};
    GetEnvironmentVariableA("QUAVIO_FAKE_HTTP_LOG", log, sizeof log);
    std::ifstream in(log);
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);) {
        size_t at = line.find("\"path\": \"");
        if (at == std::string::npos) continue;
        at += 9;
        paths.push_back(line.substr(at, line.find('"', at) - at));
    }
    return paths;
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

HWND Parent() {
    static HWND parent = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "FetchdockTestParent";
        RegisterClassA(&wc);
        return CreateWindowExA(0, wc.lpszClassName, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, wc.hInstance, nullptr);
    }();
    return parent;
}

HWND g_window = nullptr;

// Runs first: the module's window does not exist yet.
TEST(FetchdockExports, BeforeInitialisationNothingHappens) {
    RemoveTree(Root());  // files of an earlier run would be resumed
    ASSERT_FALSE(Exists(Root()));
    ASSERT_TRUE(Modules().Resolve(names::kFetchdockDll, names::kFetchAdd));
    Modules().Call(names::kFetchdockDll, names::kFetchVisible, 0);
    AddTask(fake::Url("/before"), "早", Folder("before"), "early.mp3");
    Pump(500);
    EXPECT_EQ(fake::RequestCount("/before"), 0);
    EXPECT_FALSE(Exists(Folder("before")));
    EXPECT_EQ(Modules().LastImbalance(), 0);
}

TEST(FetchdockExports, InitialiseShowsTheWindowOwnedByTheParent) {
    ShowWindow(Parent(), SW_SHOWNA);
    g_window = reinterpret_cast<HWND>(Modules().Call(names::kFetchdockDll, names::kFetchInit, Parent(), 0));
    ASSERT_TRUE(IsWindow(g_window));
    EXPECT_EQ(Modules().LastImbalance(), 0);
    EXPECT_EQ(GetWindow(g_window, GW_OWNER), Parent());
    EXPECT_TRUE(IsWindowVisible(g_window));
    EXPECT_EQ(reinterpret_cast<HWND>(Modules().Call(names::kFetchdockDll, names::kFetchInit, Parent(), 0)), g_window);

    Modules().Call(names::kFetchdockDll, names::kFetchVisible, 0);
    EXPECT_FALSE(IsWindowVisible(g_window));
    Modules().Call(names::kFetchdockDll, names::kFetchVisible, 0);
    EXPECT_TRUE(IsWindowVisible(g_window));
    Modules().Call(names::kFetchdockDll, names::kFetchVisible, 1);
    EXPECT_TRUE(IsWindowVisible(g_window));
    EXPECT_EQ(Modules().LastImbalance(), 0);
}

TEST(FetchdockExports, TasksRunOneAtATimeAndAFailureDoesNotStallThem) {
    ASSERT_TRUE(g_window);
    std::string first = Folder("first"), latest = Folder("new\\nested");
    AddTask(fake::Url("/slow"), "慢", first, "慢.mp3");
    AddTask(fake::Url("/missing"), "无", first, "无.mp3");
    AddTask(fake::Url("/cut"), "断", first, "断.mp3");
    // The folder of the last addition applies to every later start.
    AddTask(fake::Url("/song3"), "歌手 - 歌名", latest, "歌手/歌名:3?.mp3");
    ASSERT_TRUE(PumpUntil([&] { return Exists(latest + "\\歌手_歌名_3_.mp3") && fake::RequestCount("/song3") == 1; }));
    Pump(300);
    EXPECT_EQ(ReadAll(first + "\\慢.mp3"), std::string(1000, 's'));
    EXPECT_FALSE(Exists(first + "\\无.mp3"));
    EXPECT_FALSE(Exists(latest + "\\无.mp3"));
    // Cut short: kept as a part for a later resume, no final file.
    EXPECT_FALSE(Exists(latest + "\\断.mp3"));
    EXPECT_EQ(ReadAll(latest + "\\断.mp3.part"), std::string(1000, 'c'));
    EXPECT_EQ(ReadAll(latest + "\\歌手_歌名_3_.mp3"), std::string(100000, '3'));
    std::vector<std::string> want = {"/slow", "/missing", "/cut", "/song3"};
    std::vector<std::string> order = RequestOrder();
    std::vector<std::string> seen;
    for (const auto& p : order)
        if (p == "/slow" || p == "/missing" || p == "/cut" || p == "/song3") seen.push_back(p);
    EXPECT_EQ(seen, want);

    // Idle again: the next addition starts by itself.
    AddTask(fake::Url("/song1"), "一", latest, "一.mp3");
    ASSERT_TRUE(PumpUntil([&] { return ReadAll(latest + "\\一.mp3").size() == 300000; }));
}

TEST(FetchdockExports, OnlyWebAddressesStartAndOfflineAdditionsArePassedOver) {
    ASSERT_TRUE(g_window);
    std::string folder = Folder("later");
    AddTask("ftp://127.0.0.1/none", "不", folder, "ftp.mp3");
    Pump(300);
    EXPECT_FALSE(Exists(folder));
    SetEnvironmentVariableA("QUAVIO_OFFLINE", "1");
    // Offline: the position moves on to the ftp row, and nothing starts.
    AddTask(fake::Url("/song2"), "离线", folder, "二.mp3");
    SetEnvironmentVariableA("QUAVIO_OFFLINE", nullptr);
    Pump(300);
    EXPECT_EQ(fake::RequestCount("/song2"), 0);
    // Online again: this addition starts the row after the ftp row (the
    // offline one), and the queue then runs the new one.
    AddTask(fake::Url("/song1"), "再", folder, "再.mp3");
    ASSERT_TRUE(PumpUntil([&] { return ReadAll(folder + "\\再.mp3").size() == 300000; }));
    EXPECT_EQ(ReadAll(folder + "\\二.mp3"), std::string(200000, '2'));
    EXPECT_FALSE(Exists(folder + "\\ftp.mp3"));
}

TEST(FetchdockExports, SongsOfOneNameGetNumberedAndAnEmptyFolderMeansTheDefault) {
    ASSERT_TRUE(g_window);
    std::string folder = Folder("names");
    int before = fake::RequestCount("/song1");
    AddTask(fake::Url("/song1"), "甲", folder, "歌手/歌.mp3");
    AddTask(fake::Url("/song2"), "乙", folder, "歌手:歌.mp3");  // another song, the same name once sanitised
    AddTask(fake::Url("/song1"), "甲", folder, "歌手/歌.mp3");  // the first song again: its own file
    ASSERT_TRUE(PumpUntil([&] {
        return fake::RequestCount("/song1") == before + 2 && !Exists(folder + "\\歌手_歌.mp3.part");
    }));
    Pump(300);
    EXPECT_EQ(ReadAll(folder + "\\歌手_歌.mp3"), std::string(300000, '1'));
    EXPECT_EQ(ReadAll(folder + "\\歌手_歌 (2).mp3"), std::string(200000, '2'));
    EXPECT_FALSE(Exists(folder + "\\歌手_歌 (3).mp3"));

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string beside(self);
    std::string fallback = beside.substr(0, beside.rfind('\\')) + "\\音乐";
    RemoveTree(fallback);
    AddTask(fake::Url("/song3"), "默认", "", "默认.mp3");
    EXPECT_TRUE(PumpUntil([&] { return ReadAll(fallback + "\\默认.mp3").size() == 100000; }));
    RemoveTree(fallback);
}

TEST(FetchdockExports, ClosingTheWindowWithATransferRunningEndsQuietly) {
    ASSERT_TRUE(g_window);
    AddTask(fake::Url("/slow"), "关", Folder("closing"), "关.mp3");
    SendMessageA(g_window, WM_CLOSE, 0, 0);
    Pump(1500);
    EXPECT_FALSE(IsWindow(g_window));
    // Without a window the exports do nothing.
    Modules().Call(names::kFetchdockDll, names::kFetchVisible, 1);
    AddTask(fake::Url("/before"), "无窗", Folder("closing"), "none.mp3");
    Pump(300);
    EXPECT_EQ(fake::RequestCount("/before"), 0);

    // Initialised again under a hidden parent (the main window during
    // start-up): a new, empty list that stays hidden until asked for.
    ShowWindow(Parent(), SW_HIDE);
    g_window = reinterpret_cast<HWND>(Modules().Call(names::kFetchdockDll, names::kFetchInit, Parent(), 0));
    ASSERT_TRUE(IsWindow(g_window));
    EXPECT_FALSE(IsWindowVisible(g_window));
    Modules().Call(names::kFetchdockDll, names::kFetchVisible, 1);
    EXPECT_TRUE(IsWindowVisible(g_window));
    AddTask(fake::Url("/song2"), "又", Folder("again"), "又.mp3");
    ASSERT_TRUE(PumpUntil([&] { return ReadAll(Folder("again") + "\\又.mp3").size() == 200000; }));
}

TEST(FetchdockExports, ANonWindowParentEndsTheProcessWithItsMessage) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self);
    folder = folder.substr(0, folder.rfind('\\'));
    std::string log = folder + "\\fetchdock_badparent.log";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", log.c_str());
    std::string command = "\"" + folder + "\\fetchdock_host.exe\" badparent";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi));
    SetEnvironmentVariableA("QUAVIO_MESSAGE_BOX_LOG", nullptr);
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_EQ(code, 0u);
    std::string text = ReadAll(log);
    EXPECT_NE(text.find("下载列表初始化失败"), std::string::npos) << text;
    EXPECT_EQ(text.substr(0, 3), std::to_string(MB_ICONERROR) + "|") << text;
}

}  // namespace
