// SpectrumBars in a test process: its defaults, settings and each style,
// read back from the control's own frame.
#include "modules/spectra/spectrum_bars.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/directui/kit.h"
#include "tests/unit/directui/test_support.h"

namespace quavio::spectra {
namespace {

using dui::test::Pixel;

// The kit's colours carry alpha in the top byte. Pixel is compared without it, so kGrey reads back
// as 0x404040.
constexpr dui::Argb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF404040;

// Gives each test a started kit and its own host window. The controls are locals of the test
// bodies, so they are gone before TearDown destroys the host.
class Bars : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dui::StartKit());
        host_ = dui::test::MakeHost(700, 200);
        ASSERT_TRUE(host_);
    }
    void TearDown() override { DestroyWindow(host_); }
    HWND host_ = nullptr;
};

TEST_F(Bars, DefaultsAndSettings) {
    SpectrumBars b;
    ASSERT_TRUE(b.Create(host_, 0, 0, 200, 100));
    const SpectrumLook& look = b.GetAll();
    EXPECT_EQ(look.bar_width, 5);
    EXPECT_EQ(look.gap, 1);
    EXPECT_EQ(look.style, 0);
    EXPECT_EQ(look.outline, 0xFEFFFFFFu);
    EXPECT_EQ(look.cap, 0xFEFFFFFFu);
    EXPECT_EQ(look.fill, dui::kNoColour);
    EXPECT_EQ(look.background1, dui::kNoColour);
    EXPECT_TRUE(look.background_bytes.empty());
    EXPECT_EQ(b.BorderWidth(), 3);
    EXPECT_EQ(b.BorderColour(), 0xFE808080u);
    EXPECT_EQ(b.BackgroundMode(), 1);
    EXPECT_EQ(b.BarFallStep(), 3);
    EXPECT_EQ(b.CapFallStep(), 1);
    EXPECT_EQ(b.GradientDirection(), 2);
    // With an argument the call sets the step and returns the new value; without one it just
    // reads.
    EXPECT_EQ(b.BarFallStep(5), 5);
    EXPECT_EQ(b.CapFallStep(2), 2);
    // Fields left unset in the change keep their current values, as bar_width shows below.
    SpectrumLookChange c;
    c.style = 2;
    c.fill = kGreen;
    b.SetAll(c);
    EXPECT_EQ(b.GetAll().style, 2);
    EXPECT_EQ(b.GetAll().fill, kGreen);
    EXPECT_EQ(b.GetAll().bar_width, 5);  // untouched
    // A COLORREF takes red and blue swapped and the kit's alpha.
    EXPECT_EQ(dui::ArgbFromColorref(0xFF0000), 0xFE0000FFu);
    EXPECT_EQ(dui::ArgbFromColorref(0x0000FF), 0xFEFF0000u);
}

TEST_F(Bars, AnEmptyFeedDrawsOnlyBackgroundAndBorder) {
    SpectrumBars b;
    SpectrumLookChange look;
    look.background1 = kGrey;
    ASSERT_TRUE(b.Create(host_, 0, 0, 200, 100, look, 3, kRed));
    // Even an empty feed renders a frame, which is what makes the pixels readable.
    b.Feed(nullptr, 0);
    EXPECT_EQ(Pixel(b, 100, 50), 0x404040u);
    EXPECT_EQ(Pixel(b, 0, 50), 0xFF0000u);
    // A border of 3 covers x = 0 to 2, so x = 3 is already background.
    EXPECT_EQ(Pixel(b, 2, 50), 0xFF0000u);
    EXPECT_EQ(Pixel(b, 3, 50), 0x404040u);
    std::vector<float> loud(128, 0.05f);
    std::vector<float> none;
    b.Feed(none.data(), 0);
    // The same point is read again after the loud feed, so the difference must come from the bars.
    EXPECT_EQ(Pixel(b, 6, 80), 0x404040u);
    b.Feed(loud.data(), loud.size());
    EXPECT_GE(Pixel(b, 6, 80), 0xF0F0F0u);  // bar 2's white outline at x = 1 + (5 + 1 - 1)
    // Border width 0 draws no frame.
    b.BorderWidth(0);
    b.Feed(nullptr, 0);
    EXPECT_EQ(Pixel(b, 0, 50), 0x404040u);
}

TEST_F(Bars, TwoColourBackgroundFollowsTheGradientDirection) {
    SpectrumBars b;
    SpectrumLookChange look;
    look.background1 = kRed;
    look.background2 = kBlue;
    ASSERT_TRUE(b.Create(host_, 0, 0, 100, 100, look, 0));
    b.Feed(nullptr, 0);  // direction 2: top to bottom
    // The shift isolates red and the mask on the next line isolates blue. The bound 0xE0 leaves
    // room for the blend near the edges.
    EXPECT_GT(Pixel(b, 50, 0) >> 16, 0xE0u);
    EXPECT_GT(Pixel(b, 50, 99) & 0xFF, 0xE0u);
    // No new feed follows, so the setter itself has to redraw the frame.
    b.GradientDirection(0);  // left to right
    EXPECT_GT(Pixel(b, 0, 50) >> 16, 0xE0u);
    EXPECT_GT(Pixel(b, 99, 50) & 0xFF, 0xE0u);
}

TEST_F(Bars, BackgroundPictureReplacesTheColours) {
    SpectrumBars b;
    SpectrumLookChange look;
    look.background1 = kRed;
    // The picture is 8 by 8, so the pixel read at 50, 30 lies beyond the first tile.
    look.background_bytes = dui::test::SolidPng(8, 8, kGreen);
    ASSERT_TRUE(b.Create(host_, 0, 0, 100, 60, look, 0));
    b.Feed(nullptr, 0);
    EXPECT_EQ(Pixel(b, 50, 30), 0x00FF00u);  // tiled over the client
    SpectrumLookChange broken;
    broken.background_bytes = std::vector<uint8_t>(100, 7);
    b.SetAll(broken);  // not a picture: no image, the colour shows
    // The change named no colour, so the red from creation is still set and appears once the
    // picture is gone.
    EXPECT_EQ(Pixel(b, 50, 30), 0xFF0000u);
}

TEST_F(Bars, StylesDrawTheirShapes) {
    // The bars fill y = 50 to 99: 75 is inside and 45 above. In style 2 the block takes the top 20
    // pixels, so 55 is inside and 85 below it.
    std::vector<float> v(128, 0.05f);  // 50 of 100 pixels
    struct Case {
        int style;
        int x, y;
        bool green;
    } cases[] = {
        {0, 3, 75, true},    // filled bar
        {0, 3, 45, false},   // above it
        {1, 3, 99, true},    // scan line 1 above the bottom
        {1, 3, 98, false},   // gap between lines
        {2, 3, 55, true},    // block at the bar's top
        {2, 3, 85, false},   // below the 20-pixel block
    };
    for (const Case& c : cases) {
        SpectrumBars b;
        SpectrumLookChange look;
        look.style = c.style;
        look.fill = kGreen;
        // Without outline and cap, green can come from the fill alone.
        look.outline = dui::kNoColour;
        look.cap = dui::kNoColour;
        ASSERT_TRUE(b.Create(host_, 0, 0, 200, 100, look, 0));
        b.Feed(v.data(), v.size());
        // Comparing the match with the expected flag lets one table hold both hits and misses.
        EXPECT_EQ(Pixel(b, c.x, c.y) == 0x00FF00u, c.green) << "style " << c.style << " y " << c.y;
    }
    for (int style : {3, 4}) {
        SpectrumBars b;
        SpectrumLookChange look;
        look.style = style;
        look.outline = kRed;
        look.fill = kBlue;
        ASSERT_TRUE(b.Create(host_, 0, 0, 400, 100, look, 0));
        std::vector<float> curve(64);
        // A sawtooth that climbs from 0 to 0.09375 and restarts every 16 values, so the 64 values
        // hold four rises.
        for (size_t i = 0; i < curve.size(); ++i) curve[i] = 0.1f * float(i % 16) / 16.0f;
        b.Feed(curve.data(), curve.size());
        int drawn = 0;
        for (int x = 0; x < 400; ++x)
            for (int y = 0; y < 100; ++y)
                if (Pixel(b, x, y) != (dui::WithAlpha(0x20242E, 255) & 0xFFFFFF)) ++drawn;
        // Pixels differing from the default background count as drawn. The exact shape is left
        // open, since these styles draw curves.
        EXPECT_GT(drawn, 100) << "style " << style;
        if (style == 4) {  // for a look: spectra-curve.png beside the test
            int w = 0, h = 0;
            const uint32_t* bits = b.FramePixels(&w, &h);
            // The bitmap uses the control's frame memory directly, with w * 4 bytes per row, so b
            // must not redraw or go away before the save. The format ignores the top byte.
            Gdiplus::Bitmap shot(w, h, w * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(const_cast<uint32_t*>(bits)));
            CLSID png{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
            shot.Save(L"spectra-curve.png", &png, nullptr);
        }
    }
}

}  // namespace
}  // namespace quavio::spectra
