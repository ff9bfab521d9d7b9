// Repaints composed from cached pixels look like the controls drawn
// straight with GDI+ (the WM_PRINTCLIENT path draws straight), for several
// sizes, states, positions and backdrops.
#include <stdlib.h>

#include <string>

#include "platform/forms/src/kit.h"
#include "platform/forms/src/looks.h"
#include "platform/forms/src/pixel_surface.h"
#include "tests/support/capture/window_capture.h"
#include "tests/unit/forms/kit_fixture.h"

namespace quavio::forms::test {
namespace {

using quavio::test::CaptureClient;
using quavio::test::CaptureShown;
using quavio::test::Frame;

// The largest difference of one colour channel between two frames of one
// size, or 256 when their sizes differ.
int MaxDifference(const Frame& a, const Frame& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 256;
    int most = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF)));
    return most;
}

class CachedLookTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        ASSERT_TRUE(panel.Create(root(), Rect{10, 46, 480, 300}));
        panel.SetFill(palette::kSurface);
        Pump();
    }
    GroupBox panel;
};

enum class State { kNormal, kHovered, kDisabled };

void Enter(Slider& s, State state) {
    s.Enable(state != State::kDisabled);
    if (state == State::kHovered) SendMessageW(s.hwnd(), WM_MOUSEMOVE, 0, At(2, 2));
    else SendMessageW(s.hwnd(), WM_MOUSELEAVE, 0, 0);
}

TEST_F(CachedLookTest, SliderRepaintsEqualTheStraightDrawing) {
    struct Case {
        HWND parent;
        Rect bounds;
    };
    // On the opaque panel, and straight on the skin's gradient (a backdrop
    // that changes along the track).
    const Case cases[] = {
        {panel.hwnd(), Rect{20, 10, 424, 16}}, {panel.hwnd(), Rect{20, 40, 88, 16}},
        {panel.hwnd(), Rect{20, 70, 200, 22}}, {panel.hwnd(), Rect{20, 110, 150, 12}},
        {root(), Rect{8, 0, 300, 16}},
    };
    const int positions[] = {0, 4, 12, 250, 333, 500, 777, 998, 1000};
    unsigned composed_before = Kit().composed_paints;
    for (const Case& c : cases) {
        Slider slider;
        ASSERT_TRUE(slider.Create(c.parent, c.bounds, 0, 1000));
        for (State state : {State::kNormal, State::kHovered, State::kDisabled}) {
            Enter(slider, state);
            for (int pos : positions) {
                slider.SetPosition(pos);
                Frame shown = CaptureShown(slider.hwnd());
                Frame straight = CaptureClient(slider.hwnd());
                EXPECT_EQ(MaxDifference(shown, straight), 0)
                    << c.bounds.width << "x" << c.bounds.height << " state " << int(state) << " at " << pos;
            }
        }
    }
    EXPECT_GT(Kit().composed_paints, composed_before + 60) << "most repaints come from the caches";
}

TEST_F(CachedLookTest, SliderFollowsAChangedBackdrop) {
    Slider slider;
    ASSERT_TRUE(slider.Create(panel.hwnd(), Rect{20, 10, 300, 16}, 0, 100));
    slider.SetPosition(60);
    Frame before = CaptureShown(slider.hwnd());
    panel.SetFill(MakeArgb(255, 0x60, 0x20, 0x20));
    Pump();
    Frame after = CaptureShown(slider.hwnd());
    EXPECT_NE(before.At(150, 1), after.At(150, 1)) << "the new fill shows around the track";
    EXPECT_EQ(MaxDifference(after, CaptureClient(slider.hwnd())), 0);
    slider.SetSize(200, 20);
    Pump();
    EXPECT_EQ(MaxDifference(CaptureShown(slider.hwnd()), CaptureClient(slider.hwnd())), 0);
}

// The group box's cached fill, frame and caption over its backdrop, against
// the same drawn straight over the same backdrop.
Frame StraightGroupBox(HWND box, const std::string& caption, bool framed, Argb fill) {
    RECT c;
    GetClientRect(box, &c);
    PixelSurface s;
    EXPECT_TRUE(s.Ensure(c.right, c.bottom));
    PaintBehind(box, s.dc(), c);
    {
        auto g = MakeGraphics(s.dc());
        DrawGroupBoxLook(*g, float(c.right), float(c.bottom), caption, framed, fill);
    }
    GdiFlush();
    Frame f;
    f.width = s.width();
    f.height = s.height();
    f.pixels.assign(s.bits(), s.bits() + size_t(f.width) * f.height);
    return f;
}

TEST_F(CachedLookTest, GroupBoxLooksEqualTheStraightDrawing) {
    struct Case {
        const char* caption;
        bool framed;
        Argb fill;
        Rect bounds;
    };
    const Case cases[] = {
        {"", false, palette::kSurface, Rect{10, 10, 200, 80}},
        {"", false, WithAlpha(palette::kAccent, 90), Rect{220, 10, 150, 60}},
        {"播放设置", true, 0, Rect{10, 100, 220, 120}},
        {"播放设置", true, palette::kSurfaceRaised, Rect{240, 100, 200, 90}},
        {"", true, WithAlpha(palette::kSurface, 200), Rect{10, 230, 300, 60}},
    };
    for (const Case& c : cases) {
        GroupBox box;
        ASSERT_TRUE(box.Create(root(), c.bounds, c.caption));
        box.SetFramed(c.framed);
        box.SetFill(c.fill);
        Frame shown = CaptureShown(box.hwnd());
        // A blended layer rounds once more than drawing over the backdrop.
        EXPECT_LE(MaxDifference(shown, StraightGroupBox(box.hwnd(), c.caption, c.framed, c.fill)), 1)
            << c.bounds.width << "x" << c.bounds.height << " framed " << c.framed;
        // A child sees the same backdrop.
        Label child;
        ASSERT_TRUE(child.Create(box.hwnd(), Rect{4, 20, 60, 20}, ""));
        Frame seen = CaptureClient(child.hwnd());
        Frame whole = StraightGroupBox(box.hwnd(), c.caption, c.framed, c.fill);
        int most = 0;
        for (int y = 0; y < seen.height; ++y)
            for (int x = 0; x < seen.width; ++x)
                for (int shift = 0; shift < 24; shift += 8)
                    most = std::max(most, abs(int((seen.At(x, y) >> shift) & 0xFF) -
                                              int((whole.At(x + 4, y + 20) >> shift) & 0xFF)));
        EXPECT_LE(most, 1) << "behind a child of " << c.bounds.width << "x" << c.bounds.height;
    }
}

}  // namespace
}  // namespace quavio::forms::test
