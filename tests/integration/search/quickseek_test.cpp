// Quickseek.dll through its exports under Wine: the suggestion popup under
// the stand-in main window's search box, against the fake suggestion
// service. The tests share one popup and run in the order written.
#include <gtest/gtest.h>

#include <regex>

#include "modules/contract/names.h"
#include "tests/fakes/http/fake_http_client.h"
#include "tests/integration/search/harness.h"
#include "tests/integration/search/replies.h"

namespace quavio::search::itest {
namespace {

constexpr const char* kPath = "/v1/word_recommend";

struct World {
    MainWindow main;
    Binder binder;
    HWND popup = nullptr;
};
World* w = nullptr;

// Calls the quick search export with the text. The reply arrives later, so tests must pump
// messages before they look at the popup.
void Query(const std::string& text) { w->binder.Call(names::kQuickseekDll, names::kQuickSearch, text.c_str()); }
// key is a virtual key code: 0x26 is Up, 0x28 is Down. The export answers with the address of a
// text as an integer, which is copied here. A null answer becomes "(null)", so a test expecting ""
// can tell it from an empty text.
std::string Pick(int key) {
    const char* p = reinterpret_cast<const char*>(intptr_t(w->binder.Call(names::kQuickseekDll, names::kQuickPick, key)));
    return p ? p : "(null)";
}
void Hide() { w->binder.Call(names::kQuickseekDll, names::kQuickHide); }

void SetReply(const std::string& body, const std::string& extra = "") {
    ASSERT_TRUE(fake::AddRoutes("[" + Route(kPath, body, extra) + "]"));
}

// Five songs, two MVs and two albums. With the two heading rows the popup numbers them 1-5 songs,
// 6 "MV", 7-8 MVs, 9 "专辑", 10-11 albums.
std::string Nine() {
    return SuggestReply({u8"晴天", u8"七里香", "s3", "s4", "s5"}, {"mv1", "mv2"}, {u8"叶惠美", "al2"});
}

bool Shown() { return IsWindowVisible(w->popup) != FALSE; }

// Finds the list two levels below the popup by size alone: its client area is 8 pixels wider and
// higher than the popup's. Returns null when no window fits, which ClickRow asserts on.
HWND PopupList() {
    RECT pr;
    GetClientRect(w->popup, &pr);
    for (HWND skin : DirectChildren(w->popup))
        for (HWND c : DirectChildren(skin)) {
            RECT r;
            GetClientRect(c, &r);
            if (r.right == pr.right + 8 && r.bottom == pr.bottom + 8) return c;
        }
    return nullptr;
}

void ClickRow(int row) {
    HWND list = PopupList();
    ASSERT_TRUE(list);
    // Middle of a row counted from 1, headings included. Row 2 gives 25 + 12 + 4 = 41; the 4 is
    // half of the 8 pixels the list is larger than the popup.
    LPARAM at = MAKELPARAM(40, (row - 1) * 25 + 12 + 4);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
}

class QuickseekWorld : public ::testing::Environment {
public:
    // Runs once before the first test. The service address is written before the first call into
    // the module, and the popup handle returned by the init export is what the tests inspect.
    void SetUp() override {
        w = new World;
        ClearMessageBoxes();
        WriteServices("联想主机=127.0.0.1:" + std::to_string(fake::Port()) + "\r\n");
        ASSERT_TRUE(w->main.Create("QuickseekHost"));
        w->binder.SetFolder(Folder());
        w->popup = reinterpret_cast<HWND>(intptr_t(
            w->binder.Call(names::kQuickseekDll, names::kQuickInit, w->main.form.hwnd(), w->main.box.hwnd(),
                           0x52010001, 0x6010000, reinterpret_cast<const void*>(&RecordCommand))));
        ASSERT_TRUE(IsWindow(w->popup));
    }
};

TEST(Quickseek, PopupStartsHiddenAndOwnedByTheMainWindow) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GetWindow(w->popup, GW_OWNER), w->main.form.hwnd());
    // Down with nothing listed yet gives an empty text, not a null.
    EXPECT_EQ(Pick(0x28), "");
}

TEST(Quickseek, QueryPostsTheRequestAndShowsGroupedRows) {
    SetReply(Nine());
    // The box gets the focus first, so the check below can show that opening the popup does not
    // take it away.
    SetFocus(w->main.box.hwnd());
    Query("jay");
    ASSERT_TRUE(PumpUntil(Shown));
    std::string raw = fake::LastRequest(kPath);
    EXPECT_EQ(RequestLine(raw), "POST /v1/word_recommend HTTP/1.1");
    EXPECT_EQ(Header(raw, "Accept"), "*/*");
    EXPECT_EQ(Header(raw, "User-Agent"), "KuGou2012-8090-search_protocol");
    EXPECT_EQ(Header(raw, "Host"), "127.0.0.1:" + std::to_string(fake::Port()));
    EXPECT_EQ(Header(raw, "Content-Type"), "application/x-www-form-urlencoded");
    std::string body = BodyOf(raw);
    // The whole body is matched, order of keys included. Only clienttime varies between runs, so
    // it is held to ten digits.
    EXPECT_TRUE(std::regex_match(
        body, std::regex("\\{\"appid\":1001,\"clientver\":8090,\"mid\":\"\\{7B31D0F8-95C2-4A67-8E1D-2F6C0A93B5E4\\}\","
                         "\"key\":\"a4e27c90f15d3b68e0c9d7a2b43f1e85\",\"clienttime\":[0-9]{10},\"keyword\":\"jay\","
                         "\"songcount\":5,\"mvcount\":2,\"albumcount\":2\\}")))
        << body;

    // Under the box, two pixels narrower, 25 pixels per row with the groups.
    RECT box, popup;
    GetWindowRect(w->main.box.hwnd(), &box);
    GetWindowRect(w->popup, &popup);
    EXPECT_EQ(popup.left, box.left + 1);
    EXPECT_EQ(popup.top, box.bottom + 1);
    EXPECT_EQ(popup.right - popup.left, box.right - box.left - 2);
    // Nine suggestions plus the "MV" and "专辑" headings make 11 rows, and 11 * 25 = 275. The song
    // group has an empty label and gets no heading row.
    EXPECT_EQ(popup.bottom - popup.top, 275);
    // The box keeps the focus.
    EXPECT_EQ(GetFocus(), w->main.box.hwnd());
    EXPECT_NE(GetForegroundWindow(), w->popup);
}

// Needs the popup as the test before left it: Nine() listed and no row current.
TEST(Quickseek, UpAndDownStepOverGroupRows) {
    EXPECT_EQ(Pick(0x26), "");  // no current row: nothing to move from
    EXPECT_EQ(Pick(0x28), "晴天");
    EXPECT_EQ(Pick(0x26), "晴天");  // Up on row 1 stays
    EXPECT_EQ(Pick(0x28), "七里香");
    Pick(0x28);
    Pick(0x28);
    EXPECT_EQ(Pick(0x28), "s5");
    EXPECT_EQ(Pick(0x28), "mv1");  // over "MV"
    EXPECT_EQ(Pick(0x26), "s5");
    Pick(0x28);
    Pick(0x28);
    EXPECT_EQ(Pick(0x28), "叶惠美");  // over "专辑"
    EXPECT_EQ(Pick(0x28), "al2");
    EXPECT_EQ(Pick(0x28), "al2");  // Down on the last row stays
    // A key other than Up and Down (0x41 is A) returns the current text without moving.
    EXPECT_EQ(Pick(0x41), "al2");
}

// Works on the rows still shown from Nine(). The heading in row 6 must neither send a command nor
// close the popup, while row 2, the second song, does both.
TEST(Quickseek, ClickingASuggestionSendsItAndHides) {
    Recorder::Get().Take();
    ClickRow(6);  // the "MV" group row
    EXPECT_TRUE(Recorder::Get().Take().empty());
    EXPECT_TRUE(Shown());
    ClickRow(2);
    auto sent = Recorder::Get().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 11);
    EXPECT_EQ(sent[0].texts, std::vector<std::string>{"七里香"});
    EXPECT_FALSE(Shown());
}

// Height is 25 per row, with a heading only for an MV or album group that has entries. {5, 1, 0}
// gives 5 + 1 + 1 = 7 rows, so 175; {3, 0, 0} gives 75 although the reply still carries both empty
// groups.
TEST(Quickseek, RowCountsSetTheHeight) {
    struct Case {
        int songs, mvs, albums, height;
    } cases[] = {{3, 0, 0, 75}, {5, 1, 0, 175}, {5, 2, 2, 275}, {1, 0, 0, 25}};
    for (const auto& c : cases) {
        std::vector<std::string> s, m, a;
        for (int i = 0; i < c.songs; ++i) s.push_back("s" + std::to_string(i));
        for (int i = 0; i < c.mvs; ++i) m.push_back("m" + std::to_string(i));
        for (int i = 0; i < c.albums; ++i) a.push_back("a" + std::to_string(i));
        SetReply(SuggestReply(s, m, a));
        Query("h" + std::to_string(c.height));
        ASSERT_TRUE(PumpUntil(Shown)) << c.height;
        RECT popup;
        GetWindowRect(w->popup, &popup);
        EXPECT_EQ(popup.bottom - popup.top, c.height);
    }
    Hide();
    EXPECT_FALSE(Shown());
}

TEST(Quickseek, BlankTextStartsNothingAndKeepsThePopup) {
    SetReply(Nine());
    Query("x");
    ASSERT_TRUE(PumpUntil(Shown));
    // Counted after the first reply is on screen, so only a request made for the blank texts could
    // raise the number.
    int before = fake::RequestCount(kPath);
    Query("   ");
    Query("");
    PumpFor(300);
    EXPECT_EQ(fake::RequestCount(kPath), before);
    EXPECT_TRUE(Shown());
    Hide();
}

TEST(Quickseek, ChineseKeywordIsPercentEncodedInsideTheJson) {
    SetReply(Nine());
    int before = fake::RequestCount(kPath);
    Query("周 \"杰\"");
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount(kPath) == before + 1; }));
    std::string body = BodyOf(fake::LastRequest(kPath));
    // 周 leaves as its UTF-8 bytes E5 91 A8, the space as %20 and each quote as %22, so the keyword
    // needs no JSON escaping.
    EXPECT_NE(body.find("\"keyword\":\"%E5%91%A8%20%22%E6%9D%B0%22\""), std::string::npos) << body;
    ASSERT_TRUE(PumpUntil(Shown));
    Hide();
}

// Both old replies are held back for 1.5 seconds, so they come due after "abc" has been answered
// at once.
TEST(Quickseek, OnlyTheLastOfQuickQueriesShows) {
    SetReply(SuggestReply({"old1", "old2"}, {}, {}), "\"delay\":1.5");
    int before = fake::RequestCount(kPath);
    Query("a");
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount(kPath) == before + 1; }));
    Query("ab");
    // Both slow requests must have reached the server before the route changes; otherwise "ab"
    // could be answered with the new reply.
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount(kPath) == before + 2; }));
    SetReply(SuggestReply({"new1"}, {}, {}));
    Query("abc");
    ASSERT_TRUE(PumpUntil(Shown));
    PumpFor(2500);  // the two older replies arrive meanwhile
    EXPECT_EQ(Pick(0x28), "new1");
    // A second Down stays on the same text, so the list has just this one row.
    EXPECT_EQ(Pick(0x28), "new1");
    RECT popup;
    GetWindowRect(w->popup, &popup);
    EXPECT_EQ(popup.bottom - popup.top, 25);
    Hide();
}

TEST(Quickseek, HidingDropsTheRunningQuery) {
    SetReply(Nine(), "\"delay\":1");
    int before = fake::RequestCount(kPath);
    Query("late");
    ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount(kPath) == before + 1; }));
    // Hidden while the reply is still held back for a second. The 1800 ms that follow run past its
    // arrival.
    Hide();
    PumpFor(1800);
    EXPECT_FALSE(Shown());
}

TEST(Quickseek, BadRepliesShowNothing) {
    struct Case {
        // extra holds raw JSON members that Route() appends to the route, such as "status":500.
        std::string body, extra;
    } cases[] = {
        {"", ""},
        {"<html>oops</html>", "\"status\":500"},
        {"{\"data\":[{\"HintInfo\":\"cut", ""},
        {"{\"data\":[{\"HintInfo\":1,\"Hot\":2}]}", ""},
        {"", "\"action\":\"reset\""},
    };
    for (const auto& c : cases) {
        SetReply(c.body, c.extra);
        int before = fake::RequestCount(kPath);
        Query("bad");
        ASSERT_TRUE(PumpUntil([&] { return fake::RequestCount(kPath) == before + 1; }));
        // That nothing appears cannot be polled for, so the reply gets a fixed time to arrive and
        // be handled.
        PumpFor(400);
        EXPECT_FALSE(Shown()) << c.body;
    }
    // No host configured: no request at all.
    WriteServices("联想主机=\r\n");
    // The module is not initialised again, so the emptied host has to take effect at the next
    // query.
    int before = fake::RequestCount(kPath);
    Query("offline");
    PumpFor(400);
    EXPECT_EQ(fake::RequestCount(kPath), before);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(MessageBoxLines().empty());
}

TEST(Quickseek, MoveFollowsTheSearchBox) {
    // The test before left the host empty.
    WriteServices("联想主机=127.0.0.1:" + std::to_string(fake::Port()) + "\r\n");
    w->main.box.Move(320, 10, 260, 30);
    w->binder.Call(names::kQuickseekDll, names::kQuickMove);
    RECT box, popup;
    GetWindowRect(w->main.box.hwnd(), &box);
    GetWindowRect(w->popup, &popup);
    EXPECT_EQ(popup.left, box.left + 1);
    EXPECT_EQ(popup.top, box.bottom + 1);
    EXPECT_EQ(popup.right - popup.left, 258);
}

// Runs search_host.exe in a process of its own, needed because one mode ends its process. Returns
// its exit code, 99 when it did not start, or 98 when it did not end within 20 seconds. The host's
// own codes are 0 to 5, so they cannot be mistaken for these.
DWORD RunHost(const std::string& mode) {
    std::string command = "\"" + Folder() + "\\search_host.exe\" " + mode;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, Folder().c_str(), &si, &pi))
        return 99;
    DWORD code = 98;
    if (WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 97);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(Quickseek, WithoutItsOwnerTheProcessEndsAfterTheMessage) {
    std::string log = Folder() + "\\noowner.log";
    // An old log must not be able to satisfy the comparison below.
    DeleteFileA(log.c_str());
    // The host would return 3 if the init call came back, so 0 shows that the module ended the
    // process itself.
    EXPECT_EQ(RunHost("noowner"), 0u);
    EXPECT_EQ(ReadFileText(log), "0||搜索初始化失败\r\n");
}

TEST(Quickseek, SeeklistWithoutAHostKeepsThePanelInItsOwnWindow) { EXPECT_EQ(RunHost("nohost"), 0u); }

}  // namespace
}  // namespace quavio::search::itest

// The environment is registered before RUN_ALL_TESTS, which sets it up ahead of the first test;
// gtest takes ownership of it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new quavio::search::itest::QuickseekWorld);
    return RUN_ALL_TESTS();
}
