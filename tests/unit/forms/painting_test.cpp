// What the kit paints: the skin picture behind the controls, and a list's
// backdrop blended at its alpha over the skin.
#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "tests/unit/forms/kit_fixture.h"

namespace quavio::forms::test {
namespace {

// Encodes a 16 by 16 opaque picture of one colour as PNG in memory. The result is empty if there
// is no PNG encoder or saving fails.
std::vector<uint8_t> SolidPng(BYTE r, BYTE green, BYTE b) {
    EnsureGdiplus();
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    // Sized by the byte count GDI+ reports, not by count, because the strings the entries point to
    // lie in the same buffer. png points into it too, so it must live until Save is done.
    std::vector<uint8_t> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    const CLSID* png = nullptr;
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) png = &codecs[i].Clsid;
    Gdiplus::Bitmap bitmap(16, 16, PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before the bitmap is saved.
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(255, r, green, b));
    }
    std::vector<uint8_t> bytes;
    IStream* stream = nullptr;
    // TRUE makes the stream free its memory on the last Release, so the bytes are copied out
    // before that and the HGLOBAL is not freed here.
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (png && bitmap.Save(stream, png, nullptr) == Gdiplus::Ok) {
        HGLOBAL global = nullptr;
        GetHGlobalFromStream(stream, &global);
        // Stat gives the length written; the memory block itself may be larger.
        STATSTG stat{};
        stream->Stat(&stat, STATFLAG_NONAME);
        auto* p = static_cast<uint8_t*>(GlobalLock(global));
        bytes.assign(p, p + stat.cbSize.QuadPart);
        GlobalUnlock(global);
    }
    stream->Release();
    return bytes;
}

// The client area of a kit window as it paints itself.
class Snapshot {
public:
    explicit Snapshot(HWND hwnd) {
        RECT c;
        GetClientRect(hwnd, &c);
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = c.right;
        info.bmiHeader.biHeight = -c.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
        // The window draws into this DC on request, so the result does not depend on what is
        // visible on the screen.
        SendMessageW(hwnd, WM_PRINTCLIENT, WPARAM(dc_), PRF_CLIENT);
        GdiFlush();
    }
    ~Snapshot() {
        // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// Red must exceed twice each other channel plus 20. The skin colour 230, 20, 20 passes, as 230 >
// 60, while a grey cannot.
bool Reddish(COLORREF c) { return GetRValue(c) > 2 * GetGValue(c) + 20 && GetRValue(c) > 2 * GetBValue(c) + 20; }

class PaintingTest : public KitTest {};

TEST_F(PaintingTest, SkinPictureShowsBehindSeeThroughControls) {
    Label label;
    ASSERT_TRUE(label.Create(root(), Rect{100, 100, 120, 30}, ""));
    // Taken before any picture is set, so the red found later must come from the skin.
    EXPECT_FALSE(Reddish(Snapshot(label.hwnd()).At(60, 15)));
    ASSERT_TRUE(host.SetBackgroundPicture(SolidPng(230, 20, 20)));
    EXPECT_TRUE(Reddish(Snapshot(host.hwnd()).At(250, 200)));
    EXPECT_TRUE(Reddish(Snapshot(label.hwnd()).At(60, 15)));
    host.ClearBackgroundPicture();
    EXPECT_FALSE(Reddish(Snapshot(label.hwnd()).At(60, 15)));
}

TEST_F(PaintingTest, ListBackdropBlendsAtItsAlpha) {
    ASSERT_TRUE(host.SetBackgroundPicture(SolidPng(230, 20, 20)));
    ReportList list;
    ASSERT_TRUE(list.Create(root(), Rect{20, 60, 280, 200}));
    list.AddColumn("歌曲", 260);
    list.SetBackgroundAlpha(0);
    // The list has a column but no rows, so this point below the header shows bare backdrop.
    COLORREF clear = Snapshot(list.hwnd()).At(100, 150);
    EXPECT_TRUE(Reddish(clear)) << "alpha 0 shows the skin";
    list.SetBackgroundAlpha(255);
    COLORREF opaque = Snapshot(list.hwnd()).At(100, 150);
    EXPECT_EQ(opaque, ColorrefFromArgb(palette::kSurface)) << "alpha 255 shows the panel";
    list.SetBackgroundAlpha(128);
    COLORREF half = Snapshot(list.hwnd()).At(100, 150);
    // Half alpha is tested by order alone: its red must lie strictly between the panel's and the
    // skin's.
    EXPECT_GT(GetRValue(half), GetRValue(opaque));
    EXPECT_LT(GetRValue(half), GetRValue(clear));
}

}  // namespace
}  // namespace quavio::forms::test
