#include <gtest/gtest.h>

#include <vector>

#include "platform/directui/control.h"
#include "platform/directui/draw.h"
#include "platform/directui/host.h"
#include "platform/directui/kit.h"
#include "tests/unit/directui/test_support.h"

namespace quavio::dui {
namespace {

using test::Pixel;

// Records what the kit tells it and fills its frame with one colour.
class Probe : public Control {
public:
    struct Event {
        UINT msg;
        WPARAM wp;
    };
    std::vector<int> notices;
    std::vector<Event> events;
    Argb fill = 0xFFFF0000;

    void Paint() {
        Gdiplus::RectF rc;
        Gdiplus::Graphics* g = BeginFrame(&rc);
        if (!g) return;
        FillRect(*g, fill, rc);
        EndFrame();
    }

protected:
    void OnNotify(int notice) override {
        notices.push_back(notice);
        if (notice == kNoticeRedraw) Paint();
    }
    LRESULT OnEvent(UINT msg, WPARAM wp, LPARAM) override {
        if (msg == WM_LBUTTONDOWN || msg == WM_MOUSEWHEEL || msg == WM_KEYDOWN || msg == 0x5001) {
            events.push_back({msg, wp});
            return 0;
        }
        return kUnhandled;
    }
};

class Kit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartKit());
        host_ = test::MakeHost();
        ASSERT_TRUE(host_);
    }
    void TearDown() override { DestroyWindow(host_); }
    HWND host_ = nullptr;
};

TEST_F(Kit, ControlLifeGeometryAndNotices) {
    Probe p;
    EXPECT_FALSE(p.Exists());
    EXPECT_FALSE(p.CreateControl(nullptr, 0, 0, 10, 10));
    ASSERT_TRUE(p.CreateControl(host_, 10, 20, 120, 40));
    EXPECT_TRUE(p.IsVisible());
    EXPECT_EQ(GetParent(p.hwnd()), host_);
    ASSERT_FALSE(p.notices.empty());
    EXPECT_EQ(p.notices.front(), kNoticeCreated);
    EXPECT_EQ(p.Left(), 10);
    EXPECT_EQ(p.Top(), 20);
    EXPECT_EQ(p.Width(), 120);
    EXPECT_EQ(p.Height(), 40);
    p.Move(std::nullopt, 33, 200, std::nullopt);
    EXPECT_EQ(p.Left(), 10);
    EXPECT_EQ(p.Top(), 33);
    EXPECT_EQ(p.Width(), 200);
    EXPECT_EQ(p.Height(), 40);
    EXPECT_FALSE(p.CreateControl(host_, 0, 0, 5, 5));  // once per object

    // A resized window asks for its content again.
    p.notices.clear();
    UpdateWindow(p.hwnd());
    test::Pump();
    EXPECT_NE(std::find(p.notices.begin(), p.notices.end(), kNoticeRedraw), p.notices.end());
    int w = 0, h = 0;
    EXPECT_TRUE(p.FramePixels(&w, &h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 40);
    p.Show(false);
    EXPECT_FALSE(p.IsVisible());

    p.notices.clear();
    p.Destroy();
    EXPECT_FALSE(p.Exists());
    EXPECT_EQ(p.notices, std::vector<int>{kNoticeDestroyed});
    p.Move(1, 2, 3, 4);  // on a destroyed control: nothing
    p.Redraw();
}

TEST_F(Kit, DoubleClickArrivesAsATaggedButtonDown) {
    Probe p;
    ASSERT_TRUE(p.CreateControl(host_, 0, 0, 50, 50));
    SendMessageW(p.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(p.hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_EQ(p.events.size(), 2u);
    EXPECT_EQ(p.events[0].msg, UINT(WM_LBUTTONDOWN));
    EXPECT_NE(p.events[0].wp, kDoubleClick);
    EXPECT_EQ(p.events[1].msg, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(p.events[1].wp, kDoubleClick);
    EXPECT_TRUE(p.PostToSelf(0x5001, 7, 0));
    test::Pump();
    ASSERT_EQ(p.events.size(), 3u);
    EXPECT_EQ(p.events[2].wp, 7u);
}

TEST_F(Kit, FramesAreRetainedAndReplayed) {
    Probe p;
    ASSERT_TRUE(p.CreateControl(host_, 0, 0, 30, 20));
    p.fill = 0xFF00FF00;
    p.Redraw();
    EXPECT_EQ(Pixel(p, 15, 10), 0x00FF00u);
    EXPECT_FALSE(p.InFrame());
    // WM_PRINTCLIENT copies the last frame.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 30, 20);
    HGDIOBJ old = SelectObject(dc, bmp);
    SendMessageW(p.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    EXPECT_EQ(GetPixel(dc, 15, 10), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // No nested frames.
    Gdiplus::RectF rc;
    ASSERT_TRUE(p.BeginFrame(&rc));
    EXPECT_EQ(p.BeginFrame(&rc), nullptr);
    p.EndFrame();
}

TEST_F(Kit, TooltipTextFollowsTheControl) {
    Probe p;
    ASSERT_TRUE(p.CreateControl(host_, 0, 0, 50, 50));
    p.SetTooltip(L"第一行\r\n第二行");
    EXPECT_EQ(p.tooltip(), L"第一行\r\n第二行");
    p.SetTooltip(L"");
    EXPECT_TRUE(p.tooltip().empty());
}

TEST_F(Kit, DrawingRoutines) {
    Probe p;
    ASSERT_TRUE(p.CreateControl(host_, 0, 0, 40, 40));
    Gdiplus::RectF rc;
    Gdiplus::Graphics* g = p.BeginFrame(&rc);
    ASSERT_TRUE(g);
    FillGradient(*g, 0xFFFF0000, 0xFF0000FF, Gdiplus::RectF(0, 0, 40, 20), kTopToBottom);
    FillRect(*g, kNoColour, rc);  // none: nothing
    OutlineRect(*g, 0xFFFFFFFE, 2, Gdiplus::RectF(0, 20, 40, 20));  // -1 itself means none
    Line(*g, 0xFF00FF00, 1, 0, 30, 39, 30);
    p.EndFrame();
    uint32_t top = Pixel(p, 20, 0), bottom = Pixel(p, 20, 19);
    EXPECT_GT(top >> 16, 0xE0u);       // red at the top
    EXPECT_GT(bottom & 0xFF, 0xE0u);   // blue at the bottom
    EXPECT_EQ(Pixel(p, 0, 25), 0xFFFFFEu);
    EXPECT_EQ(Pixel(p, 1, 25), 0xFFFFFEu);  // two pixels inside
    EXPECT_NE(Pixel(p, 2, 25), 0xFFFFFEu);
    EXPECT_EQ(Pixel(p, 39, 25), 0xFFFFFEu);
    EXPECT_EQ(Pixel(p, 20, 39), 0xFFFFFEu);
    EXPECT_NE(Pixel(p, 20, 37), 0xFFFFFEu);
    EXPECT_EQ(Pixel(p, 20, 30), 0x00FF00u);
}

TEST_F(Kit, PicturesFromBytesAndTheirModes) {
    EXPECT_EQ(ImageFromBytes(std::vector<uint8_t>{}), nullptr);
    EXPECT_EQ(ImageFromBytes(std::vector<uint8_t>(300, 0x5A)), nullptr);  // not a picture
    std::vector<uint8_t> png = test::SolidPng(10, 10, 0xFF0000FF);
    ASSERT_FALSE(png.empty());
    std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
    auto broken = ImageFromBytes(cut);  // truncated: no crash, maybe no picture
    auto image = ImageFromBytes(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 10u);

    Probe p;
    ASSERT_TRUE(p.CreateControl(host_, 0, 0, 40, 40));
    struct Case {
        int mode;
        int x, y;
        bool blue;
    } cases[] = {
        {kStretch, 39, 39, true}, {kStretch, 0, 0, true}, {kTile, 25, 35, true},
        {kCentre, 20, 20, true},  {kCentre, 2, 2, false},
    };
    for (const Case& c : cases) {
        Gdiplus::RectF rc;
        Gdiplus::Graphics* g = p.BeginFrame(&rc);
        ASSERT_TRUE(g);
        DrawPicture(*g, image.get(), rc, c.mode);
        p.EndFrame();
        EXPECT_EQ(Pixel(p, c.x, c.y) == 0x0000FFu, c.blue) << "mode " << c.mode << " at " << c.x << "," << c.y;
    }
}

TEST_F(Kit, HostPaintsItsBackdrop) {
    Host h;
    EXPECT_FALSE(h.Attach(nullptr, 0xFF112233, 255));
    ASSERT_TRUE(h.Attach(host_, 0xFF112233, 255));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 10, 10);
    HGDIOBJ old = SelectObject(dc, bmp);
    SendMessageW(host_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0x11, 0x22, 0x33));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    h.Detach();
    EXPECT_EQ(h.hwnd(), nullptr);
}

}  // namespace
}  // namespace quavio::dui
