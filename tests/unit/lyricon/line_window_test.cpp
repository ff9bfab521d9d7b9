// The line window draws into its own 32-bit bitmap; these tests read that
// bitmap back (the screen of a display without compositor shows nothing
// of a layered window).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "modules/lyricon/line/lumen_line_window.h"

namespace quavio::lyricon {
namespace {

// Style colours keep red in the lowest byte, as COLORREF does, whereas the bitmap keeps blue
// there. At() unpacks the bitmap's order, so these constants must not be compared with raw pixels.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

struct Px {
    int a, r, g, b;
};
// Pixels lie row by row from the top, width() to a row: in an 800 wide window, x 5 and y 2 is
// index 1605. x and y must be inside the window, as nothing checks them.
Px At(const LumenLineWindow& w, int x, int y) {
    uint32_t p = w.Pixels()[size_t(y) * size_t(w.width()) + size_t(x)];
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}
// The limits leave a wide gap between the channels, so half-transparent edge pixels and blends of
// two colours count for no colour.
bool RedDominant(const Px& p) { return p.a > 200 && p.r > 150 && p.b < 80 && p.g < 80; }
bool BlueDominant(const Px& p) { return p.a > 200 && p.b > 150 && p.r < 80 && p.g < 80; }
bool GreenDominant(const Px& p) { return p.a > 200 && p.g > 150 && p.r < 80 && p.b < 80; }

// min_x starts above and max_x below any real column, so the first drawn pixel replaces both.
struct Census {
    int red_left = 0, red_right = 0, blue_left = 0, blue_right = 0, green = 0, any = 0;
    int min_x = 1 << 30, max_x = -1;
};

// Counts colours left and right of the text's middle.
Census Count(const LumenLineWindow& w) {
    // Two passes are needed: the middle is known only after the first has found the outermost
    // drawn columns.
    Census c;
    for (int y = 0; y < w.height(); ++y)
        for (int x = 0; x < w.width(); ++x)
            if (At(w, x, y).a > 0) {
                c.min_x = std::min(c.min_x, x);
                c.max_x = std::max(c.max_x, x);
            }
    int mid = (c.min_x + c.max_x) / 2;
    for (int y = 0; y < w.height(); ++y)
        for (int x = 0; x < w.width(); ++x) {
            Px p = At(w, x, y);
            if (p.a == 0) continue;
            ++c.any;
            // A band of 8 px on both sides of the middle belongs to neither half, because the
            // colour edge need not fall exactly there. For text from 100 to 300, left means below
            // 192 and right above 208.
            bool left = x < mid - 8, right = x > mid + 8;
            // Within the band the expression picks c.any but adds 0, so the pixel, already counted
            // above, is not counted twice.
            if (RedDominant(p)) (left ? c.red_left : right ? c.red_right : c.any) += left || right ? 1 : 0;
            if (BlueDominant(p)) (left ? c.blue_left : right ? c.blue_right : c.any) += left || right ? 1 : 0;
            if (GreenDominant(p)) ++c.green;
        }
    return c;
}

// Writes the bitmap as a 32-bit BMP for a person to look at.
void SaveBmp(const LumenLineWindow& w, const char* path) {
    FILE* f = fopen(path, "wb");
    // The picture is only an aid for the eye, so a file that cannot be opened does not fail the
    // test.
    if (!f) return;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = w.width();
    // A negative height tells BMP readers that the top row comes first, which is the order of
    // Pixels().
    ih.biHeight = -w.height();
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    // Rows of 4-byte pixels need no padding: 800 x 60 makes 192000 bytes.
    DWORD bytes = DWORD(w.width()) * DWORD(w.height()) * 4;
    fh.bfType = 0x4D42;
    // A 32-bit BMP has no palette, so the pixels follow directly on the two headers, at 14 + 40 =
    // 54.
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + bytes;
    fwrite(&fh, sizeof fh, 1, f);
    fwrite(&ih, sizeof ih, 1, f);
    fwrite(w.Pixels(), 1, bytes, f);
    fclose(f);
}

// Gives each test a live 800 x 60 window with the shadow off, plain red for the unsung part, plain
// blue for the sung part and no outline. The colour counts depend on this start; a test that wants
// other styles sets them itself.
class LineWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LumenModuleInit(); }
    void SetUp() override {
        w.Create(nullptr, 800, 60);
        ASSERT_TRUE(w.IsAlive());
        w.SetShadow(0, 0, 0);
        w.SetFont("微软雅黑", 36, true);
        w.SetNormalStyle(kRed, kRed, -1, 0);
        w.SetHighlightStyle(kBlue, kBlue, -1, 0);
    }
    LumenLineWindow w;
};

TEST_F(LineWindowTest, SungPartUsesHighlightUpToThePercentage) {
    w.SetText("桌面歌词 Lyrics 测试", 50);
    ASSERT_NE(w.Pixels(), nullptr);
    Census c = Count(w);
    // A blank bitmap would pass the checks for zero below, so enough drawn pixels are required
    // first.
    ASSERT_GT(c.any, 500);
    EXPECT_GT(c.blue_left, 200);
    // At 50 the sung half is wholly blue and the rest wholly red; a single stray pixel outside the
    // middle band fails.
    EXPECT_EQ(c.red_left, 0);
    EXPECT_GT(c.red_right, 200);
    EXPECT_EQ(c.blue_right, 0);
    EXPECT_EQ(c.green, 0);  // no outline asked for
    SaveBmp(w, "lyricon_line_half.bmp");
}

TEST_F(LineWindowTest, ProgressOutsideTheRangeIsClamped) {
    // -5 is treated as 0 and 150 as 100, both in progress() and in what is drawn.
    w.SetText("桌面歌词 Lyrics", -5);
    EXPECT_EQ(w.progress(), 0);
    Census none = Count(w);
    EXPECT_EQ(none.blue_left + none.blue_right, 0);
    EXPECT_GT(none.red_left + none.red_right, 400);
    w.SetText("桌面歌词 Lyrics", 150);
    EXPECT_EQ(w.progress(), 100);
    Census all = Count(w);
    EXPECT_EQ(all.red_left + all.red_right, 0);
    EXPECT_GT(all.blue_left + all.blue_right, 400);
}

TEST_F(LineWindowTest, OutlineAndGradient) {
    // With mode 1 the first colour fades into the second from top to bottom. At progress 0 the
    // highlight style does not show, so any blue comes from this gradient.
    w.SetNormalStyle(kRed, kBlue, int32_t(kGreen), 1);
    w.SetText("歌词描边", 0);
    Census c = Count(w);
    EXPECT_GT(c.green, 20);
    // Colour 1 at the top of the text, colour 2 at the bottom.
    int top = w.height(), bottom = -1;
    for (int y = 0; y < w.height(); ++y)
        for (int x = 0; x < w.width(); ++x)
            if (At(w, x, y).a > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    long red_top = 0, blue_top = 0, red_bottom = 0, blue_bottom = 0;
    // Sums rows 2 to 6 inward from the top and bottom edges, which skips the outermost rows.
    // Comparing sums avoids a dependence on exact glyph shapes or blended values.
    for (int x = 0; x < w.width(); ++x)
        for (int dy = 2; dy < 7; ++dy) {
            Px t = At(w, x, top + dy), b = At(w, x, bottom - dy);
            red_top += t.r, blue_top += t.b, red_bottom += b.r, blue_bottom += b.b;
        }
    EXPECT_GT(red_top, blue_top);
    EXPECT_GT(blue_bottom, red_bottom);
    SaveBmp(w, "lyricon_line_outline.bmp");
}

TEST_F(LineWindowTest, DefaultsDrawAShadowAndNoBackground) {
    // A window of its own is needed, because SetUp has already replaced the defaults of w.
    LumenLineWindow d;
    d.Create(nullptr, 600, 70);
    d.SetText("默认样式", 30);
    EXPECT_EQ(At(d, 0, 0).a, 0);  // no background fill
    int shadow = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            Px p = At(d, x, y);
            // Looks for nearly black pixels with an alpha around 150. The narrow range keeps solid
            // glyph pixels and faint edges out of the count.
            if (p.a >= 140 && p.a <= 160 && p.r + p.g + p.b < 10) ++shadow;
        }
    EXPECT_GT(shadow, 20);
    EXPECT_FLOAT_EQ(d.FontSize(), 50);
    // Style bits follow GDI+: 1 is bold, and 4, expected in the next test, is underline.
    EXPECT_EQ(d.FontStyle() & 1, 1);
    SaveBmp(d, "lyricon_line_default.bmp");
}

TEST_F(LineWindowTest, FontFallbackAndKeptFont) {
    w.SetFont("没有这种字体", 28, false, false, true);
    // Which family steps in depends on the machine, so only a non-empty name is required.
    EXPECT_FALSE(w.FontFamilyName().empty());
    EXPECT_FLOAT_EQ(w.FontSize(), 28);
    EXPECT_EQ(w.FontStyle(), 4);
    // A size of 0 or less changes the family but keeps the last valid size, 28.
    w.SetFont("宋体", 0);
    EXPECT_FLOAT_EQ(w.FontSize(), 28);
    w.SetFont("宋体", -5);
    EXPECT_FLOAT_EQ(w.FontSize(), 28);
    w.SetText("下划线", 0);
    EXPECT_GT(Count(w).any, 100);
}

// The gaps between glyphs are not fully transparent: the whole line takes
// the mouse (a layered window lets clicks through where alpha is 0), and the
// window's corners stay clear.
TEST_F(LineWindowTest, GapsBetweenGlyphsTakeTheMouse) {
    // Runs with and without a sung part, since the gap has to stay solid to the mouse in both.
    for (int progress : {0, 50}) {
        SCOPED_TRACE(progress);
        w.SetText("一    二", progress);
        int y = w.height() / 2, left = -1, right = -1;
        // Finds the first and last column of the middle row with any alpha; everything between
        // them must be non-zero.
        for (int x = 0; x < w.width(); ++x)
            if (At(w, x, y).a > 0) {
                if (left < 0) left = x;
                right = x;
            }
        // Makes sure the run really spans the blanks and not just a single glyph.
        ASSERT_GT(right - left, 60);
        int clear = 0;
        for (int x = left; x <= right; ++x) clear += At(w, x, y).a == 0;
        EXPECT_EQ(clear, 0);
        // The midpoint lies in the blanks between the two characters. Together with the check
        // above its alpha must be exactly 1: enough to catch the mouse, too little to see.
        EXPECT_LE(At(w, left + (right - left) / 2, y).a, 1);  // invisible
        EXPECT_EQ(At(w, 0, 0).a, 0);
        EXPECT_EQ(At(w, w.width() - 1, w.height() - 1).a, 0);
    }
}

// Every sweep step is composed from the cached layers; it must equal the
// line drawn afresh at that progress, whatever the style.
TEST_F(LineWindowTest, ComposedStepsEqualAFullRebuild) {
    struct Look {
        const char* name;
        int normal_mode, high_mode;
        int32_t outline;
        int shadow;
        int background_alpha;
    } looks[] = {
        {"gradient, outline, shadow", 1, 1, int32_t(kGreen), 2, 0},
        {"mirrored, outline, shadow", 2, 2, int32_t(kGreen), 3, 0},
        {"solid under mirrored, no outline", 0, 2, -1, 2, 0},
        {"gradient on a background", 1, 2, 0, 0, 120},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        w.SetBackground(0x303030, look.background_alpha);
        if (look.shadow) w.SetShadow(0x000000, 150, look.shadow);
        w.SetNormalStyle(kRed, kGreen, look.outline, look.normal_mode);
        w.SetHighlightStyle(kBlue, 0x00FFFF, look.outline, look.high_mode);
        // Covers both ends, where one layer fills the whole line, as well as single steps and
        // larger jumps between them.
        for (int progress : {0, 1, 2, 13, 49, 50, 77, 99, 100}) {
            SCOPED_TRACE(progress);
            w.SetText("第3行 桌面歌词 Lyrics", progress);
            size_t count = size_t(w.width()) * size_t(w.height());
            // RenderFully draws into the bitmap that Pixels() shows, so the composed result must
            // be copied before it is called.
            std::vector<uint32_t> composed(w.Pixels(), w.Pixels() + count);
            w.RenderFully();
            std::vector<uint32_t> rebuilt(w.Pixels(), w.Pixels() + count);
            size_t differing = 0;
            for (size_t i = 0; i < count; ++i) differing += composed[i] != rebuilt[i];
            // Not even one differing pixel is allowed; a tolerance would hide a seam at the edge
            // of the sweep.
            ASSERT_EQ(differing, 0u);
        }
    }
}

TEST_F(LineWindowTest, OnlyAChangedBitmapIsPushed) {
    w.SetText("只推送变化", 30);
    int pushes = w.PushCount();
    w.SetText("只推送变化", 30);  // same text, same progress
    // An explicit Render with nothing changed must not push either.
    w.Render();
    EXPECT_EQ(w.PushCount(), pushes);
    w.SetText("只推送变化", 31);
    EXPECT_EQ(w.PushCount(), pushes + 1);
    w.SetNormalStyle(kGreen, kGreen, -1, 0);  // a style change redraws
    w.Render();
    // Counted from the first baseline: one push for progress 31 and one for the new style.
    EXPECT_EQ(w.PushCount(), pushes + 2);
    // A progress that reaches no further column is not pushed again.
    w.SetText("短", 50);
    pushes = w.PushCount();
    int moved = 0;
    // Ten steps over one narrow character. At least one must bring no push, because the sweep edge
    // stays in its column, and at least one must, because the edge does move on.
    for (int p = 51; p <= 60; ++p) {
        w.SetText("短", p);
        moved += w.PushCount() - pushes;
        pushes = w.PushCount();
    }
    EXPECT_LT(moved, 10);
    EXPECT_GT(moved, 0);
}

// Hidden lyrics still change lines; they are drawn only when shown again.
TEST_F(LineWindowTest, AHiddenLineIsDrawnWhenShown) {
    w.SetText("看得见", 10);
    w.Hide();
    int pushes = w.PushCount();
    // Neither of the two changes is pushed while the window is hidden. Show then makes a single
    // push, with the last text and progress.
    w.SetText("看不见的一行", 20);
    w.SetText("看不见的一行", 60);
    EXPECT_EQ(w.PushCount(), pushes);
    w.Show();
    EXPECT_EQ(w.PushCount(), pushes + 1);
    size_t count = size_t(w.width()) * size_t(w.height());
    std::vector<uint32_t> shown(w.Pixels(), w.Pixels() + count);
    // Compares what Show drew with a full redraw, so a stale layer from before Hide would be
    // noticed.
    w.RenderFully();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), w.Pixels()));
}

TEST_F(LineWindowTest, HeightFitsLargeFonts) {
    w.SetFont("微软雅黑", 20);
    // The argument is a minimum: a size 20 font fits into 40, so 40 comes back.
    EXPECT_EQ(w.FittingHeight(40), 40);
    w.SetShadow(0, 150, 2);
    w.SetFont("微软雅黑", 72, true);
    // Shadow and bold are set before asking, so the height returned is measured with both in
    // force.
    int h = w.FittingHeight(40);
    EXPECT_GT(h, 72);
    // FittingHeight only calculates; the window grows when Resize is called, and the bitmap and
    // the real window rectangle must both follow.
    w.Resize(w.width(), h);
    EXPECT_EQ(w.height(), h);
    RECT r{};
    GetWindowRect(w.GetHandle(), &r);
    EXPECT_EQ(r.bottom - r.top, h);
    w.SetText("国Ag歌词", 40);
    // Nothing of the text touches the first or last row: no clipping.
    int top = 0, bottom = 0;
    for (int x = 0; x < w.width(); ++x) {
        top += At(w, x, 0).a > 0;
        bottom += At(w, x, h - 1).a > 0;
    }
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 0);

    EXPECT_GT(Count(w).any, 1000);
}

TEST_F(LineWindowTest, CreateTwiceMakesOneWindow) {
    HWND first = w.GetHandle();
    // A second Create is ignored: the handle stays, and so does the width of 800, not 300.
    w.Create(nullptr, 300, 30);
    EXPECT_EQ(w.GetHandle(), first);
    EXPECT_EQ(w.width(), 800);
    w.Move(120, 130);
    EXPECT_EQ(w.GetLeft(), 120);
    EXPECT_EQ(w.GetTop(), 130);
}

TEST_F(LineWindowTest, NoCloseUntilTheSessionEnds) {
    w.SetNoClose(true);
    SendMessageA(w.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(w.IsAlive());
    // The end of a session lifts the ban, so the same WM_CLOSE that was ignored before now
    // destroys the window.
    SendMessageA(w.GetHandle(), WM_QUERYENDSESSION, 0, 0);
    SendMessageA(w.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(w.IsAlive());
}

// Global because a window procedure cannot capture locals. In these pairs an entry is wParam 0
// with lParam 1, and leaving has wParam 1.
std::vector<std::pair<WPARAM, LPARAM>> g_notices;
LRESULT CALLBACK NotifyProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == 0x8075) g_notices.push_back({wp, lp});
    return DefWindowProcA(h, m, wp, lp);
}

TEST_F(LineWindowTest, HoverEnteredOnceThenLeft) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "LyriconNotifyProbe";
    RegisterClassA(&wc);
    HWND notify = CreateWindowA("LyriconNotifyProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    SetHoverTargets(notify, notify);
    LumenLineWindow other;
    other.Create(nullptr, 200, 40);
    // w covers y 300 to 359 and the other window starts at 360, so the cursor at y 320 is inside w
    // only. The message sent to the other window must therefore not count as a second entry.
    w.Move(300, 300);
    other.Move(300, 360);
    SetCursorPos(400, 320);
    SendMessageA(w.GetHandle(), WM_MOUSEMOVE, 0, 0);
    SendMessageA(w.GetHandle(), WM_MOUSEMOVE, 0, 0);
    SendMessageA(other.GetHandle(), WM_MOUSEMOVE, 0, 0);  // still inside the hover window's rectangle?
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].first, 0u);
    EXPECT_EQ(g_notices[0].second, 1);
    // Moves the cursor out of both windows; no mouse message is sent by hand this time.
    SetCursorPos(5, 5);
    // Dispatches messages until the second notice arrives, for 3 seconds at most. The short sleep
    // keeps the loop from taking a whole processor core.
    DWORD until = GetTickCount() + 3000;
    while (g_notices.size() < 2 && GetTickCount() < until) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(5);
    }
    ASSERT_EQ(g_notices.size(), 2u);
    EXPECT_EQ(g_notices[1].first, 1u);
    // The targets are cleared before their window is destroyed, so no later hover is sent to a
    // dead handle.
    SetHoverTargets(nullptr, nullptr);
    DestroyWindow(notify);
}

}  // namespace
}  // namespace quavio::lyricon
