// Seeklist.dll through its exports under Wine, inside a stand-in main
// window, against the fake search service on the loopback server. The tests
// share one result window and run in the order written.
#include <gtest/gtest.h>

#include <windowsx.h>

#include <thread>
#include <vector>

#include "modules/contract/names.h"
#include "tests/fakes/http/fake_http_client.h"
#include "tests/integration/search/harness.h"
#include "tests/integration/search/replies.h"
#include "tests/support/capture/window_capture.h"

namespace quavio::search::itest {
namespace {

// Pixel heights in the list. Columns and rows are counted from 1, so the first entry of kColumnX
// is a filler: column 2 is the title at 160, column 6 the play cell at 565 minus 45, that is 520.
constexpr int kHeader = 30, kRow = 30;
// Column centres of the list: ID, title, album, length, bit rate, play, add, download.
constexpr int kColumnX[] = {0, 20, 160, 355, 460, 520, 565, 595, 625};

// One result window serves all tests. result_window is what the init export returns, group is the
// panel found in the skin host, and list is the child of that panel which receives the mouse
// messages.
struct World {
    MainWindow main;
    Binder binder;
    HWND result_window = nullptr;
    HWND group = nullptr;
    HWND list = nullptr;
};
World* w = nullptr;

// The 搜索标识 value comes back as the sign parameter of each request the tests compare.
std::string Services(int port) {
    return "搜索主机=127.0.0.1:" + std::to_string(port) + "\r\n搜索标识=SIGN1\r\n";
}

// The export is called on another thread while this one pumps, so the window's thread stays free
// to do its part. When this returns without a failure the call has ended, and tests can look at
// the rows at once.
void Search(const std::string& keyword) {
    ASSERT_TRUE(RunAside([&] { w->binder.Call(names::kSeeklistDll, names::kSeekSearch, keyword.c_str()); }));
}

// Client position of a cell's centre with the list scrolled down by scroll pixels. Row 20 at
// scroll 100 gives 30 + 19 * 30 + 15 - 100 = 515.
LPARAM At(int row, int column, int scroll = 0) {
    int y = kHeader + (row - 1) * kRow + kRow / 2 - scroll;
    return MAKELPARAM(kColumnX[column], y);
}

// Sends the double-click message alone, without the button-down that Click() uses, so the two ways
// of hitting a cell can be tested apart.
void DoubleClick(int row, int column, int scroll = 0) {
    SendMessageW(w->list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(row, column, scroll));
}

void Click(int row, int column) {
    SendMessageW(w->list, WM_LBUTTONDOWN, MK_LBUTTON, At(row, column));
    SendMessageW(w->list, WM_LBUTTONUP, 0, At(row, column));
}

// A negative delta scrolls down. The WORD cast keeps its sign bits in the high half of wParam,
// with no key flags in the low half.
void Wheel(int notches) {
    for (int i = 0; i < notches; ++i) SendMessageW(w->list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
}

// 40 notches are more than any list here needs; the surplus at the top has no effect.
void ScrollToTop() {
    for (int i = 0; i < 40; ++i) SendMessageW(w->list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(WHEEL_DELTA)), 0);
}

// The title a double-click on the row sends, or "" when nothing is sent.
std::string TitleOfRow(int row, int scroll = 0) {
    // Earlier records are dropped first, so what is taken afterwards comes from this double-click.
    Recorder::Get().Take();
    DoubleClick(row, 2, scroll);
    auto sent = Recorder::Get().Take();
    return sent.empty() ? "" : sent[0].texts.at(0);
}

// Setting a path again replaces its reply for later requests, which is how tests give page 2 other
// content than page 1.
void SetRoute(const std::string& path, const std::string& body, const std::string& extra = "") {
    ASSERT_TRUE(fake::AddRoutes("[" + Route(path, body, extra) + "]"));
}

class SeeklistWorld : public ::testing::Environment {
public:
    // Writes the service address, creates the main window, initialises the module with a panel of
    // 690 x 530 at (280, 60), then looks up the windows the tests use.
    void SetUp() override {
        w = new World;
        ClearMessageBoxes();
        WriteServices(Services(fake::Port()));
        ASSERT_TRUE(w->main.Create("SeeklistHost"));
        w->binder.SetFolder(Folder());
        w->result_window = reinterpret_cast<HWND>(intptr_t(w->binder.Call(
            names::kSeeklistDll, names::kSeekInit, w->main.form.hwnd(), w->main.skin.hwnd(), 280, 60, 690, 530,
            reinterpret_cast<const void*>(&RecordCommand), reinterpret_cast<const void*>(&RecordCursor))));
        ASSERT_TRUE(IsWindow(w->result_window));
        for (HWND c : DirectChildren(w->main.skin.hwnd())) {
            RECT r = RectIn(c, w->main.skin.hwnd());
            // The panel is recognised by the position passed to the init export.
            if (r.left == 280 && r.top == 60) w->group = c;
        }
        ASSERT_TRUE(w->group) << "the panel is not embedded at (280, 60)";
        for (HWND c : DirectChildren(w->group)) {
            RECT r;
            GetClientRect(c, &r);
            // Only the list is nearly as large as the 690 x 530 panel, so size tells it from the
            // panel's other children.
            if (r.right > 600 && r.bottom > 500) w->list = c;
        }
        ASSERT_TRUE(w->list);
        PumpFor(100);
    }
};

TEST(Seeklist, ResultWindowIsHiddenAndThePanelSitsInTheHost) {
    // The window the export returns stays hidden, while its panel is shown inside the host.
    EXPECT_FALSE(IsWindowVisible(w->result_window));
    EXPECT_TRUE(IsWindowVisible(w->list));
    RECT r = RectIn(w->list, w->main.skin.hwnd());
    EXPECT_EQ(r.left, 280);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.bottom - r.top, 530);
}

TEST(Seeklist, FirstPageIsRequestedAndListed) {
    SetRoute("/search/kg/jay", SearchReply(Songs("jay", 20)));
    Search("jay");
    // Exactly one request: listing the first page does not fetch the second ahead of time.
    EXPECT_EQ(fake::RequestCount("/search/kg/jay"), 1);
    std::string raw = fake::LastRequest("/search/kg/jay");
    EXPECT_EQ(RequestLine(raw), "GET /search/kg/jay?p=1&f=json&sign=SIGN1 HTTP/1.1");
    // The Referer is the request's own full address.
    EXPECT_EQ(Header(raw, "Referer"), fake::Url("/search/kg/jay?p=1&f=json&sign=SIGN1"));
    EXPECT_EQ(BodyOf(raw), "");

    Recorder::Get().Take();
    DoubleClick(1, 2);
    auto sent = Recorder::Get().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 14);
    // Artist and name joined, the hash from SqUrl, the lyrics address with its JSON backslashes
    // kept, the length and the album.
    EXPECT_EQ(sent[0].texts,
              (std::vector<std::string>{"歌手jay - jay1", "jayH1", "http:\\/\\/lrc.test\\/a.lrc", "04:00", "专辑jay"}));
    EXPECT_EQ(sent[0].thread, GetCurrentThreadId());  // on the window's thread
    EXPECT_EQ(TitleOfRow(20), "歌手jay - jay20");
    // Only 20 rows are listed, so a double-click below them sends nothing.
    EXPECT_EQ(TitleOfRow(21), "");
    EXPECT_TRUE(MessageBoxLines().empty());
}

TEST(Seeklist, ActionCellsSendTheirCodes) {
    Recorder::Get().Take();
    Click(2, 6);
    Click(2, 6);  // the same row's play cell again: nothing
    // Double-clicks on the three action cells send nothing, so the first click stays the only
    // record.
    DoubleClick(2, 6);
    DoubleClick(2, 7);
    DoubleClick(2, 8);
    auto sent = Recorder::Get().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 14);
    EXPECT_EQ(sent[0].texts.at(1), "jayH2");

    // Unlike play, the add cell sends again for the same row.
    Click(2, 7);
    Click(2, 7);
    Click(3, 8);
    sent = Recorder::Get().Take();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].code, 15);
    EXPECT_EQ(sent[0].texts,
              (std::vector<std::string>{"歌手jay - jay2", "jayH2", "http:\\/\\/lrc.test\\/a.lrc", "04:00", "专辑jay"}));
    EXPECT_EQ(sent[1].code, 15);
    EXPECT_EQ(sent[2].code, 7);
    // The prefixes from SongJson show the sources: video, FLAC and copy address, then two hashes
    // without a prefix, then the title.
    EXPECT_EQ(sent[2].texts,
              (std::vector<std::string>{"VDjayH3", "FLjayH3", "CPjayH3", "jayH3", "jayH3", "歌手jay - jay3"}));

    Click(3, 6);  // another row plays, then row 2 plays again
    Click(2, 6);
    sent = Recorder::Get().Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].texts.at(1), "jayH2");
}

TEST(Seeklist, HoverShowsTipsAndAsksForTheHand) {
    HWND tip = nullptr;
    // Moves the real pointer and also sends the move message, so the list reacts at once. Returns
    // where the pointer really ended up, since the tip's place is compared with that.
    auto hover = [&](int row, int column) {
        LPARAM lp = At(row, column);
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(w->list, &p);
        SetCursorPos(p.x, p.y);
        SendMessageW(w->list, WM_MOUSEMOVE, 0, lp);
        GetCursorPos(&p);
        return p;
    };
    Recorder::Get().TakeCursor();
    POINT mouse = hover(1, 6);
    // The cursor callback may come after the move message has returned, so it is waited for.
    ASSERT_TRUE(PumpUntil([] { return Recorder::Get().CursorCount() > 0; }));
    EXPECT_EQ(Recorder::Get().TakeCursor(), std::vector<int32_t>{1});
    // The tip has no known handle; it is the visible child of the panel that is not the list.
    for (HWND c : DirectChildren(w->group))
        if (c != w->list && IsWindowVisible(c)) tip = c;
    ASSERT_TRUE(tip) << "no tip shown";
    RECT list = RectIn(w->list, HWND_DESKTOP);
    RECT r = RectIn(tip, w->group);
    EXPECT_EQ(r.left, mouse.x - list.left);
    EXPECT_EQ(r.top, mouse.y - list.top + 25);
    EXPECT_GT(r.right - r.left, 15);

    hover(1, 4);  // length column: the tip stays
    EXPECT_TRUE(IsWindowVisible(tip));
    hover(1, 2);  // a short title: the tip goes
    EXPECT_FALSE(IsWindowVisible(tip));

    // In the lower half the tip goes above the mouse.
    mouse = hover(15, 7);
    ASSERT_TRUE(IsWindowVisible(tip));
    r = RectIn(tip, w->group);
    // Row 15 lies at 30 + 14 * 30 + 15 = 465, past the middle of the 530 pixel list, so the 25
    // pixels count upwards.
    EXPECT_EQ(r.top, mouse.y - list.top - 25);
    ASSERT_TRUE(PumpUntil([] { return Recorder::Get().CursorCount() > 0; }));
    EXPECT_EQ(Recorder::Get().TakeCursor(), std::vector<int32_t>{1});
    SendMessageW(w->list, WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(PumpUntil([] { return Recorder::Get().CursorCount() > 0; }));
    EXPECT_EQ(Recorder::Get().TakeCursor(), std::vector<int32_t>{0});
}

// Starts from the 20 rows of "jay" listed earlier. They need 30 + 600 = 630 pixels in a 530 pixel
// list, so the end is at scroll 100, which takes two notches.
TEST(Seeklist, ScrollingToTheEndFetchesTheNextPagesUntilOneIsEmpty) {
    SetRoute("/search/kg/jay", SearchReply(Songs("pg", 20)));
    Wheel(1);  // not yet at the end
    PumpFor(200);
    EXPECT_EQ(fake::RequestCount("/search/kg/jay"), 1);
    Wheel(1);
    ASSERT_TRUE(PumpUntil([] { return fake::RequestCount("/search/kg/jay") == 2; }));
    EXPECT_EQ(RequestLine(fake::LastRequest("/search/kg/jay")), "GET /search/kg/jay?p=2&f=json&sign=SIGN1 HTTP/1.1");
    // Page 2 is appended below page 1.
    ASSERT_TRUE(PumpUntil([] { return TitleOfRow(21, 100) == "歌手pg - pg1"; }));
    EXPECT_EQ(TitleOfRow(20, 100), "歌手jay - jay20");

    SetRoute("/search/kg/jay", "{\"status\":1,\"data\":[]}");
    Wheel(10);  // rows 40 of 30 px: the end is at 700
    ASSERT_TRUE(PumpUntil([] { return fake::RequestCount("/search/kg/jay") == 3; }));
    EXPECT_EQ(RequestLine(fake::LastRequest("/search/kg/jay")), "GET /search/kg/jay?p=3&f=json&sign=SIGN1 HTTP/1.1");
    PumpFor(300);
    // The end row: 41 rows now, the end row has no data.
    EXPECT_EQ(TitleOfRow(40, 700), "歌手pg - pg20");
    // The row added after the empty page sends nothing, neither for a double-click nor for a press
    // on its play cell.
    EXPECT_EQ(TitleOfRow(41, 700), "");
    SendMessageW(w->list, WM_LBUTTONDOWN, MK_LBUTTON, At(41, 6, 700));
    EXPECT_TRUE(Recorder::Get().Take().empty());
    // Past the last page no further request is made.
    ScrollToTop();
    // Reaches the end once more; the count must stay at 3.
    Wheel(20);
    PumpFor(300);
    EXPECT_EQ(fake::RequestCount("/search/kg/jay"), 3);
    EXPECT_TRUE(MessageBoxLines().empty());
    ScrollToTop();
}

TEST(Seeklist, OnePageIsRequestedAtATime) {
    SetRoute("/search/kg/one", SearchReply(Songs("one", 20)));
    Search("one");
    // The first page is already listed, so the delayed reply applies to page 2.
    SetRoute("/search/kg/one", SearchReply(Songs("two", 20)), "\"delay\":1.5");
    Wheel(2);
    ASSERT_TRUE(PumpUntil([] { return fake::RequestCount("/search/kg/one") == 2; }));
    // While page 2 is on its way, the end is reached again and again.
    for (int i = 0; i < 3; ++i) {
        // Three rounds with 100 ms of pumping each are meant to fall within the 1.5 seconds the
        // reply is held back.
        ScrollToTop();
        Wheel(2);
        PumpFor(100);
    }
    ASSERT_TRUE(PumpUntil([] { return TitleOfRow(40, 100) == "歌手two - two20"; }));
    PumpFor(300);
    EXPECT_EQ(fake::RequestCount("/search/kg/one"), 2);
    // Nothing in row 41, so page 2 was added once only.
    EXPECT_EQ(TitleOfRow(41, 100), "");
    ScrollToTop();
}

TEST(Seeklist, ChineseKeywordTravelsAsUtf8AndFieldsArriveAsGbk) {
    // The UTF-8 bytes of the keyword, percent-encoded; the underscore and the tilde are encoded
    // too, as %5F and %7E.
    const std::string path = "/search/kg/%E6%99%B4%E5%A4%A9%20%E5%91%A8%5F%7E";
    FakeSong song;
    song.artist = u8"周杰伦";
    song.name = u8"晴天";
    song.album = u8"叶惠美";
    song.length = "04:29";
    song.hash = "QT01";
    SetRoute(path, SearchReply({song, song}));
    Click(2, 6);  // on the rows still listed: row 2 becomes the last played
    Recorder::Get().Take();
    Search("晴天 周_~");
    // LastRequest gets the path encoded once more, with each % written as %25.
    std::string raw = fake::LastRequest("/search/kg/%25E6%2599%25B4%25E5%25A4%25A9%2520%25E5%2591%25A8%255F%257E");
    EXPECT_EQ(RequestLine(raw), "GET " + path + "?p=1&f=json&sign=SIGN1 HTTP/1.1");
    Recorder::Get().Take();
    DoubleClick(1, 3);
    auto sent = Recorder::Get().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].texts,
              (std::vector<std::string>{"周杰伦 - 晴天", "QT01", "http:\\/\\/lrc.test\\/a.lrc", "04:29", "叶惠美"}));
    EXPECT_EQ(TitleOfRow(3), "");  // the old rows are gone
    // Row 2 was the last row played from its play cell: after a new search
    // the same row number stays silent until another row plays.
    Click(2, 6);
    // The double-click on row 1 above did not change which row counts as last played.
    EXPECT_TRUE(Recorder::Get().Take().empty());
    Click(1, 6);
    Click(2, 6);
    EXPECT_EQ(Recorder::Get().Take().size(), 2u);
}

// The slow search needs a thread of its own, because this thread has to start the second one and
// pump for both.
TEST(Seeklist, ASupersededSearchIsDropped) {
    ClearMessageBoxes();
    SetRoute("/search/kg/slow", SearchReply(Songs("slow", 5)), "\"delay\":2");
    SetRoute("/search/kg/fast", SearchReply(Songs("fast", 3)));
    std::atomic<bool> slow_done{false};
    std::thread slow([&] {
        w->binder.Call(names::kSeeklistDll, names::kSeekSearch, "slow");
        slow_done = true;
    });
    // The slow request must be at the server first, so that "fast" is certain to be the later
    // search.
    ASSERT_TRUE(PumpUntil([] { return fake::RequestCount("/search/kg/slow") == 1; }));
    Search("fast");
    ASSERT_TRUE(PumpUntil([&] { return slow_done.load(); }, 15000));
    slow.join();
    PumpFor(100);
    EXPECT_EQ(TitleOfRow(1), "歌手fast - fast1");
    EXPECT_EQ(TitleOfRow(3), "歌手fast - fast3");
    // "slow" has five songs and "fast" three, so a silent row 4 shows that no slow rows were left
    // behind.
    EXPECT_EQ(TitleOfRow(4), "");
    EXPECT_TRUE(MessageBoxLines().empty());
}

TEST(Seeklist, NoHitShowsTheMessageAndAnEmptyList) {
    const std::string no_hit_box = "|搜索失败  请重新搜索";
    struct Case {
        std::string name, route_extra, body;
    } cases[] = {
        {"empty", "", "{\"status\":1,\"data\":[]}"},
        {"html", "\"status\":502", "<html>bad gateway</html>"},
        {"cut", "", "{\"data\":[{\"SongId\":\"1\",\"SongName\":\"x"},
        {"numbers", "", "{\"data\":[{\"SongId\":1,\"SongName\":2}]}"},
        {"short", "\"cut_short\":10", SearchReply(Songs("cut", 3))},
        {"reset", "\"action\":\"reset\"", ""},
    };
    // The name serves as keyword and as path. Each failing reply must give exactly one message and
    // clear the rows.
    for (const auto& c : cases) {
        ClearMessageBoxes();
        SetRoute("/search/kg/" + c.name, c.body, c.route_extra);
        Search(c.name);
        auto boxes = MessageBoxLines();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].substr(0, 3), "64|") << boxes[0];  // the information icon
        // The leading bar ties the match to the start of the text field and leaves the caption
        // open.
        EXPECT_NE(boxes[0].find(no_hit_box), std::string::npos) << boxes[0];
        EXPECT_EQ(TitleOfRow(1), "") << c.name;
    }
}

// Two lower-case digits per byte for the route's body_hex, which can carry bytes a JSON string
// cannot. Reading them as unsigned keeps the index within 0 to 15.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += std::string{digits[c >> 4], digits[c & 15]};
    return out;
}

TEST(Seeklist, InvalidUtf8IsReplacedAndANulEndsTheReply) {
    ClearMessageBoxes();
    std::string body = SearchReply(Songs("bin", 2));
    std::string bad = body;
    // FF and FE never occur in UTF-8, and C3 starts a pair that the following brace does not
    // complete. The brace must survive, or the first song would be lost.
    bad.insert(bad.find("{\"SongId\""), "\xFF\xFE\xC3");
    ASSERT_TRUE(fake::AddRoutes("[{\"path\":\"/search/kg/bin\",\"body_hex\":\"" + Hex(bad) + "\"}]"));
    Search("bin");
    EXPECT_EQ(TitleOfRow(1), "歌手bin - bin1");
    EXPECT_EQ(TitleOfRow(2), "歌手bin - bin2");
    std::string cut = body;
    // The NUL goes between the first song's closing brace and the comma, so song 1 is complete and
    // song 2 lies behind it.
    cut.insert(cut.find("},{") + 1, std::string(1, '\0'));
    ASSERT_TRUE(fake::AddRoutes("[{\"path\":\"/search/kg/bin\",\"body_hex\":\"" + Hex(cut) + "\"}]"));
    Search("bin");
    EXPECT_EQ(TitleOfRow(1), "歌手bin - bin1");
    EXPECT_EQ(TitleOfRow(2), "");
    EXPECT_TRUE(MessageBoxLines().empty());
}

TEST(Seeklist, OfflineOrRefusedServiceGivesTheSameMessage) {
    // First no host at all, then a port on which nothing listens.
    for (std::string services : {std::string("搜索主机=\r\n"),
                                 "搜索主机=127.0.0.1:" + std::to_string(fake::ClosedPort()) + "\r\n"}) {
        ClearMessageBoxes();
        WriteServices(services);
        Search("jay");
        EXPECT_EQ(MessageBoxLines().size(), 1u) << services;
        EXPECT_EQ(TitleOfRow(1), "");
    }
    // Later tests need the working address again.
    WriteServices(Services(fake::Port()));
}

// Right-clicks row `row` and picks the menu item `downs` steps down.
std::vector<Recorded> MenuPick(int row, int downs) {
    Recorder::Get().Take();
    std::atomic<bool> stop{false};
    // An open menu runs its own message loop on the window's thread, so the keys have to come from
    // a second thread.
    std::thread keys([&] {
        HWND menu = nullptr;
        for (int i = 0; i < 300 && !menu && !stop; ++i) {
            // #32768 is the system's window class for menus. It is looked for up to 300 times, 10
            // ms apart, until it is visible or stop is set.
            menu = FindWindowW(L"#32768", nullptr);
            if (!menu || !IsWindowVisible(menu)) menu = nullptr, Sleep(10);
        }
        if (!menu) return;
        Sleep(100);
        for (int i = 0; i < downs; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        // With no steps down the menu is dismissed by Escape instead of picking an item.
        PostMessageW(menu, WM_KEYDOWN, downs ? VK_RETURN : VK_ESCAPE, 0);
    });
    // Posted, so the menu opens while PumpFor below handles messages.
    PostMessageW(w->list, WM_RBUTTONDOWN, MK_RBUTTON, At(row, 2));
    PumpFor(1500);
    stop = true;
    keys.join();
    return Recorder::Get().Take();
}

TEST(Seeklist, ListMenuActsOnTheRightClickedRow) {
    SetRoute("/search/kg/menu", SearchReply(Songs("mn", 5)));
    Search("menu");
    auto play = MenuPick(4, 1);
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].code, 14);
    EXPECT_EQ(play[0].texts.at(1), "mnH4");
    EXPECT_TRUE(MenuPick(4, 1).empty());  // the last played row again
    auto down = MenuPick(3, 2);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].code, 7);
    EXPECT_EQ(down[0].texts.at(4), "mnH3");
    // The separator is no stop for the Down key, so the third step lands on the add item.
    auto add = MenuPick(2, 3);  // over the separator
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].code, 15);
    EXPECT_EQ(add[0].texts.at(1), "mnH2");
    EXPECT_TRUE(MenuPick(2, 4).empty());  // 查看歌曲详情 does nothing
    EXPECT_TRUE(MenuPick(2, 0).empty());  // dismissed
}

// The list's pixels as it paints itself, after the export set this alpha.
std::vector<uint32_t> ListPixelsAt(int alpha) {
    // The export is followed by a short pump, so the list can repaint before its pixels are read.
    w->binder.Call(names::kSeeklistDll, names::kSeekAlpha, alpha);
    PumpFor(50);
    return quavio::test::CaptureClient(w->list).pixels;
}

TEST(Seeklist, ListTransparencyExportSetsTheListsBackgroundAlphaWithinTheRange) {
    const std::vector<uint32_t> clear = ListPixelsAt(0);
    const std::vector<uint32_t> half = ListPixelsAt(128);
    const std::vector<uint32_t> opaque = ListPixelsAt(255);
    ASSERT_FALSE(clear.empty());
    EXPECT_NE(clear, half);
    EXPECT_NE(half, opaque);
    EXPECT_NE(clear, opaque);
    // Values outside 0..255 act as the nearest end of the range.
    EXPECT_EQ(ListPixelsAt(300), opaque);
    EXPECT_EQ(ListPixelsAt(-5), clear);
    // Leaves the list opaque again.
    ListPixelsAt(255);
}

}  // namespace
}  // namespace quavio::search::itest

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new quavio::search::itest::SeeklistWorld);
    return RUN_ALL_TESTS();
}
