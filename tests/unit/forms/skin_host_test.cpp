/*
 * Drives a skin host and the form it covers through their methods and through real window
 * messages, then checks sizes, layered alpha, callbacks and window parents. Messages sent to the
 * host window, or to the form, come out through the host's callbacks, which the tests fill with
 * lambdas that record what arrives. Sent messages have been handled when the call returns, while
 * posted ones need PumpUntil. Picture bytes for the decoding tests are encoded in memory by GDI+,
 * so no image file is needed on disk.
 */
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

// A window without LWA_ALPHA set counts as fully opaque. Since flags starts at 0, a failed query
// also gives 255.
BYTE LayeredAlpha(HWND hwnd) {
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags);
    return (flags & LWA_ALPHA) ? alpha : 255;
}

class SkinHostTest : public KitTest {};

TEST_F(SkinHostTest, CoversTheClientAreaAndFollowsItsSize) {
    RECT c;
    GetClientRect(form.hwnd(), &c);
    EXPECT_EQ(host.Bounds().width, c.right);
    EXPECT_EQ(host.Bounds().height, c.bottom);
    form.SetSize(280, 667);
    EXPECT_EQ(host.Width(), 280);
    EXPECT_EQ(host.Height(), 667);
    // The lookup goes from the form to its host; asked about the host itself, it finds none.
    EXPECT_EQ(SkinHostOf(form.hwnd()), host.hwnd());
    EXPECT_EQ(SkinHostOf(host.hwnd()), nullptr);
}

TEST_F(SkinHostTest, OpacityIsAlphaTimesTransparency) {
    EXPECT_EQ(LayeredAlpha(form.hwnd()), 255);
    host.SetAlpha(100);
    EXPECT_EQ(host.Alpha(), 100);
    EXPECT_EQ(LayeredAlpha(form.hwnd()), 100);
    host.SetTransparency(128);
    // The two factors multiply on a 255 scale: 100 * 128 / 255 is 50.2, kept as 50.
    EXPECT_EQ(host.EffectiveOpacity(), 50);
    EXPECT_EQ(LayeredAlpha(form.hwnd()), 50);
    // 400 is clamped to 255 while the transparency of 128 stays in force, so the window alpha
    // becomes 255 * 128 / 255 = 128.
    host.SetAlpha(400);
    EXPECT_EQ(host.Alpha(), 255);
    EXPECT_EQ(LayeredAlpha(form.hwnd()), 128);
    host.SetAlpha(0);
    EXPECT_EQ(LayeredAlpha(form.hwnd()), 0);
}

TEST_F(SkinHostTest, NotificationsAndHotkeysReachTheOwner) {
    std::vector<std::tuple<NotifyKind, int32_t, int32_t>> seen;
    host.on_notify = [&](NotifyKind kind, int32_t value, int32_t extra) { seen.emplace_back(kind, value, extra); };
    SendMessageW(host.hwnd(), kNotifyMessage, 0x5A17, 0);
    SendMessageW(host.hwnd(), kNotifyMessage, 1, 1);
    // Sent to the form, it reaches the host as well.
    SendMessageA(form.hwnd(), kNotifyMessage, 0x5A17, 0);
    // wParam of WM_HOTKEY carries the hotkey id, here 3, which must arrive as the notification's
    // value.
    SendMessageW(host.hwnd(), WM_HOTKEY, 3, MAKELPARAM(MOD_ALT, VK_F5));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_tuple(NotifyKind::kMessage, 0x5A17, 0));
    EXPECT_EQ(seen[1], std::make_tuple(NotifyKind::kMessage, 1, 1));
    EXPECT_EQ(seen[2], std::make_tuple(NotifyKind::kMessage, 0x5A17, 0));
    EXPECT_EQ(std::get<0>(seen[3]), NotifyKind::kHotkey);
    EXPECT_EQ(std::get<1>(seen[3]), 3);
}

TEST_F(SkinHostTest, RegisteredHotkeyIsDeliveredToTheHost) {
    // Any free combination; the point is the path from RegisterHotKey to on_notify.
    ASSERT_TRUE(RegisterHotKey(host.hwnd(), 41, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F11));
    int32_t id = 0;
    host.on_notify = [&](NotifyKind kind, int32_t value, int32_t) {
        if (kind == NotifyKind::kHotkey) id = value;
    };
    // No key is pressed. WM_HOTKEY is posted with the registered id and waits in the queue, so id
    // becomes 41 once PumpUntil dispatches it.
    PostMessageW(host.hwnd(), WM_HOTKEY, 41, 0);
    EXPECT_TRUE(PumpUntil([&] { return id == 41; }));
    // A hotkey combination belongs to one registration at a time, so keeping it would make a later
    // RegisterHotKey for the same keys fail.
    UnregisterHotKey(host.hwnd(), 41);
}

TEST_F(SkinHostTest, CaptionButtonsReportTheirIds) {
    host.AddCaptionButton(1, Glyph::kLayout);
    host.AddCaptionButton(2, Glyph::kSkin);
    std::vector<int> clicked;
    host.on_caption_button = [&](int id) { clicked.push_back(id); };
    // Buttons stand right to left: close, then 1, then 2, 28 px wide with 2 px gaps.
    int w = host.Width();
    // These are button centres: an 8 px right margin plus half of 28, then steps of 28 + 2. A host
    // 300 px wide gives 278, 248 and 218.
    int close_x = w - 8 - 14, one_x = close_x - 30, two_x = one_x - 30;
    Click(host.hwnd(), two_x, 20);
    Click(host.hwnd(), one_x, 20);
    Click(host.hwnd(), close_x, 20);
    Click(host.hwnd(), 200, 20);  // the caption itself is no button
    EXPECT_EQ(clicked, (std::vector<int>{2, 1, host.CloseButtonId()}));
    EXPECT_TRUE(form.IsCreated()) << "a handled close button does not close by itself";
}

TEST_F(SkinHostTest, CloseButtonWithoutHandlerClosesTheForm) {
    int w = host.Width();
    Click(host.hwnd(), w - 8 - 14, 20);
    // The closing is waited for rather than checked at once, since it may need further messages to
    // be dispatched.
    EXPECT_TRUE(PumpUntil([&] { return !form.IsCreated(); }));
}

// Returns a 3 x 2 image encoded in the given format, or an empty vector when no encoder has that
// MIME type or saving fails.
std::vector<uint8_t> EncodedPicture(const wchar_t* mime) {
    EnsureGdiplus();
    std::vector<uint8_t> bytes;
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    // GDI+ stores the strings behind the codec records in the same block, so it must have the
    // reported size. clsid later points into it too, so the buffer has to live until Save is done.
    std::vector<uint8_t> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    const CLSID* clsid = nullptr;
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, mime) == 0) clsid = &codecs[i].Clsid;
    if (!clsid) return bytes;
    Gdiplus::Bitmap bitmap(3, 2, PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, Gdiplus::Color(255, 200, 10, 10));
    IStream* stream = nullptr;
    // TRUE makes the stream own the memory block: Release frees it, so the bytes are copied out
    // before that.
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (bitmap.Save(stream, clsid, nullptr) == Gdiplus::Ok) {
        HGLOBAL global = nullptr;
        GetHGlobalFromStream(stream, &global);
        // The length comes from the stream because the global block can be larger than the data
        // written to it.
        STATSTG stat{};
        stream->Stat(&stat, STATFLAG_NONAME);
        auto* p = static_cast<uint8_t*>(GlobalLock(global));
        bytes.assign(p, p + stat.cbSize.QuadPart);
        GlobalUnlock(global);
    }
    stream->Release();
    return bytes;
}

TEST(PictureDecode, PngJpegAndBmpBytesDecodeOthersFail) {
    for (const wchar_t* mime : {L"image/png", L"image/jpeg", L"image/bmp"}) {
        std::vector<uint8_t> bytes = EncodedPicture(mime);
        ASSERT_FALSE(bytes.empty());
        Picture picture;
        EXPECT_TRUE(picture.Load(bytes));
        EXPECT_EQ(picture.Width(), 3);
        EXPECT_EQ(picture.Height(), 2);
        // The picture keeps the encoded bytes exactly as they were given, not a re-encoded copy.
        EXPECT_EQ(picture.bytes(), bytes);
    }
    Picture picture;
    std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    EXPECT_FALSE(picture.Load(junk));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_FALSE(picture.Load(std::vector<uint8_t>{}));
    // A truncated PNG is no picture either.
    std::vector<uint8_t> png = EncodedPicture(L"image/png");
    png.resize(png.size() / 2);
    EXPECT_FALSE(picture.Load(png));
}

TEST_F(SkinHostTest, BadPictureKeepsTheSkin) {
    std::vector<uint8_t> png = EncodedPicture(L"image/png");
    EXPECT_TRUE(host.SetBackgroundPicture(png));
    EXPECT_EQ(host.BackgroundBytes(), png);
    // The new bytes have to decode before they replace the old ones, so a refused picture leaves
    // the stored PNG untouched.
    EXPECT_FALSE(host.SetBackgroundPicture({1, 2, 3}));
    EXPECT_EQ(host.BackgroundBytes(), png);
    host.ClearBackgroundPicture();
    EXPECT_TRUE(host.BackgroundBytes().empty());
}

TEST_F(SkinHostTest, PanelEmbedsIntoAHostAtItsPosition) {
    Form other;
    FormSpec spec;
    spec.caption = "Panel owner";
    ASSERT_TRUE(other.Create(spec));
    GroupBox panel;
    ASSERT_TRUE(panel.Create(other.hwnd(), Rect{0, 0, 280, 530}));
    // The panel starts as a child of another form. Embedding changes its parent and position and
    // keeps its 280 x 530 size.
    ASSERT_TRUE(panel.EmbedInto(host.hwnd(), 1, 60));
    EXPECT_EQ(GetParent(panel.hwnd()), host.hwnd());
    Rect r = panel.Bounds();
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 60);
    EXPECT_EQ(r.width, 280);
    EXPECT_EQ(r.height, 530);
    EXPECT_FALSE(panel.EmbedInto(nullptr, 0, 0));
    // A control on the panel paints over the host's skin: it asks for it.
    Label label;
    ASSERT_TRUE(label.Create(panel.hwnd(), Rect{10, 10, 100, 20}, "歌曲"));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC: a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would be monochrome as well.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The target DC travels in wParam and the asking control in lParam; the answer 1 says the
    // background was painted.
    EXPECT_EQ(SendMessageW(panel.hwnd(), kMsgPaintBackground, WPARAM(dc), LPARAM(label.hwnd())), 1);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    panel.Destroy();
}

}  // namespace
}  // namespace quavio::forms::test
