/*
 * Provides what the controls share: GDI+ startup, font lookup, shape and text drawing, smoothed
 * drawing through an enlarged bitmap, and messages to parent and root windows. Kit() holds the
 * GDI+ token and the caches of family names and fonts, which fill on first use and are used here
 * without a lock. GBK strings are widened before GDI+ sees them. GDI+ objects cannot be made until
 * EnsureGdiplus has run; MakeGraphics, MeasureText and SupersampleToPixels call it themselves.
 */
#include "platform/forms/src/kit.h"

#include <math.h>
#include <shellapi.h>

#include "common/text_convert.h"
#include "platform/forms/window.h"
#include "platform/forms/fonts.h"
#include "platform/forms/messages.h"
#include "platform/forms/picture.h"

// The linker places this symbol at the start of the module, so its address is the module handle,
// in a DLL as well as in a program.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace quavio::forms {

KitState& Kit() {
    static KitState state;
    return state;
}

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

const wchar_t* KitClassName() { return L"QuavioFormsWindow"; }

std::wstring Wide(const std::string& gbk) { return GbkToWide(gbk); }
std::string Narrow(const std::wstring& wide) { return WideToGbk(wide); }

// A failed start is not remembered, so the next call tries again.
bool EnsureGdiplus() {
    KitState& kit = Kit();
    if (kit.gdiplus_started) return true;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&kit.gdiplus_token, &input, nullptr) != Gdiplus::Ok) return false;
    kit.gdiplus_started = true;
    return true;
}

// Blends all four channels, alpha included, from a at t = 0 to b at t = 1. Keep t within that
// range, as no channel is clamped. Adding 0.5 rounds to nearest: 0x00 and 0xFF at t = 0.5 give
// 128, or 0x80.
Argb Mix(Argb a, Argb b, float t) {
    auto ch = [&](int shift) {
        float x = float((a >> shift) & 0xFF), y = float((b >> shift) & 0xFF);
        return Argb(x + (y - x) * t + 0.5f) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// Draws straight into the pixels when dc holds a top-down 32-bit DIB section, and through the HDC
// otherwise. The bitmap wraps the DIB's memory without a copy, so the result must not outlive the
// DIB.
std::unique_ptr<KitGraphics> MakeGraphics(HDC dc) {
    EnsureGdiplus();
    std::unique_ptr<KitGraphics> g;
    DIBSECTION dib{};
    HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
    // GetObjectW fills a whole DIBSECTION only for a DIB section, so the size check turns away
    // ordinary bitmaps. A negative height marks top-down rows, which match the positive stride
    // passed below.
    if (selected && GetObjectW(selected, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits &&
        dib.dsBm.bmBitsPixel == 32 && dib.dsBmih.biHeight < 0) {
        // Finishes batched GDI calls, which could otherwise land after GDI+ has written to the
        // same memory.
        GdiFlush();
        auto pixels = std::make_unique<Gdiplus::Bitmap>(int(dib.dsBm.bmWidth), int(dib.dsBm.bmHeight),
                                                        int(dib.dsBm.bmWidthBytes), PixelFormat32bppRGB,
                                                        static_cast<BYTE*>(dib.dsBm.bmBits));
        if (pixels->GetLastStatus() == Gdiplus::Ok) {
            g = std::make_unique<KitGraphics>(std::move(pixels));
            // Follow the DC's origin, as GDI+ on the DC itself would.
            POINT origin{0, 0};
            GetViewportOrgEx(dc, &origin);
            if (origin.x || origin.y) g->TranslateTransform(float(origin.x), float(origin.y));
        }
    }
    if (!g) g = std::make_unique<KitGraphics>(dc);
    g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    return g;
}

// ---- fonts ----------------------------------------------------------------

namespace {

bool FamilyExists(const std::wstring& name) {
    EnsureGdiplus();
    Gdiplus::GpFontFamily* family = nullptr;
    if (Gdiplus::DllExports::GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family) !=
            Gdiplus::Ok ||
        !family)
        return false;
    Gdiplus::DllExports::GdipDeleteFontFamily(family);
    return true;
}

}  // namespace

bool IsFontInstalled(const std::string& name) { return FamilyExists(Wide(name)); }

// The answer is cached under the requested name, fallbacks included, so a font installed later is
// not noticed for a name already looked up.
std::wstring ResolveFontFamily(const std::string& name) {
    KitState& kit = Kit();
    auto found = kit.family_names.find(name);
    if (found != kit.family_names.end()) return found->second;
    std::wstring wanted = Wide(name);
    std::wstring result;
    if (!wanted.empty() && FamilyExists(wanted)) {
        result = wanted;
    } else {
        // Tried in order, with the families that cover Chinese ahead of the Latin ones at the end.
        static const wchar_t* const kFallbacks[] = {
            L"Microsoft YaHei UI", L"Microsoft YaHei", L"微软雅黑", L"WenQuanYi Micro Hei",
            L"WenQuanYi Zen Hei", L"Noto Sans CJK SC", L"SimHei", L"黑体", L"SimSun", L"宋体",
            L"Segoe UI", L"Tahoma", L"Arial"};
        for (const wchar_t* f : kFallbacks) {
            if (FamilyExists(f)) {
                result = f;
                break;
            }
        }
        if (result.empty()) {
            WCHAR generic[LF_FACESIZE] = L"";
            const Gdiplus::FontFamily* sans = Gdiplus::FontFamily::GenericSansSerif();
            if (sans) sans->GetFamilyName(generic);
            result = generic;
        }
    }
    kit.family_names[name] = result;
    return result;
}

// The cache owns the font, so callers must not delete the pointer.
Gdiplus::Font* GetFont(const Font& font) {
    KitState& kit = Kit();
    std::wstring family = ResolveFontFamily(font.name);
    int style = (font.bold ? Gdiplus::FontStyleBold : 0) |
                (font.italic ? Gdiplus::FontStyleItalic : 0) |
                (font.underline ? Gdiplus::FontStyleUnderline : 0);
    // Sizes are keyed in tenths of a pixel: 12.0 and 12.04 both give 120 and share whichever font
    // was made first.
    int size10 = int(font.size * 10.0f + 0.5f);
    auto key = std::make_tuple(family, size10, style);
    auto it = kit.fonts.find(key);
    if (it != kit.fonts.end()) return it->second.get();
    auto made = std::make_unique<Gdiplus::Font>(family.c_str(), std::max(1.0f, font.size), style,
                                                Gdiplus::UnitPixel);
    if (made->GetLastStatus() != Gdiplus::Ok) {
        // The substitute is stored under the requested key, so the failed creation is not repeated
        // on later calls.
        made = std::make_unique<Gdiplus::Font>(L"Tahoma", std::max(1.0f, font.size), style,
                                               Gdiplus::UnitPixel);
    }
    Gdiplus::Font* raw = made.get();
    kit.fonts[key] = std::move(made);
    return raw;
}

// ---- shapes and text --------------------------------------------------------

void AddRoundRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& r, float radius) {
    // The corner diameter is limited to the shorter side so that the arcs cannot overlap: radius 8
    // in a 10 by 4 box gives 4, a pill shape.
    float d = std::min({radius * 2.0f, r.Width, r.Height});
    if (d <= 0.5f) {
        path.AddRectangle(r);
        return;
    }
    // GDI+ joins the end of each arc to the start of the next with a straight line, so the corners
    // must follow in clockwise order.
    path.AddArc(r.X, r.Y, d, d, 180.0f, 90.0f);
    path.AddArc(r.X + r.Width - d, r.Y, d, d, 270.0f, 90.0f);
    path.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0.0f, 90.0f);
    path.AddArc(r.X, r.Y + r.Height - d, d, d, 90.0f, 90.0f);
    path.CloseFigure();
}

void FillRoundRect(Gdiplus::Graphics& g, const Gdiplus::RectF& r, float radius, Argb fill) {
    Gdiplus::GraphicsPath path;
    AddRoundRect(path, r, radius);
    Gdiplus::SolidBrush brush(ToColor(fill));
    g.FillPath(&brush, &path);
}

void StrokeRoundRect(Gdiplus::Graphics& g, const Gdiplus::RectF& r, float radius, Argb colour,
                     float width) {
    Gdiplus::GraphicsPath path;
    // A pen straddles its path, so the path moves in by half the width to keep the stroke inside
    // r. Width 2 on a 20 by 10 box gives an 18 by 8 path.
    Gdiplus::RectF inner(r.X + width / 2, r.Y + width / 2, r.Width - width, r.Height - width);
    AddRoundRect(path, inner, radius);
    Gdiplus::Pen pen(ToColor(colour), width);
    g.DrawPath(&pen, &path);
}

void DrawTextW(Gdiplus::Graphics& g, const std::wstring& text, const Font& font,
               const Gdiplus::RectF& r, Argb colour, const TextStyle& style) {
    // GDI+ takes a zero width or height as no limit, so without this check text would spill out of
    // a collapsed box.
    if (text.empty() || r.Width <= 0 || r.Height <= 0) return;
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericDefault());
    format.SetAlignment(style.align == Align::kLeft     ? Gdiplus::StringAlignmentNear
                        : style.align == Align::kCenter ? Gdiplus::StringAlignmentCenter
                                                        : Gdiplus::StringAlignmentFar);
    format.SetLineAlignment(style.vcentre ? Gdiplus::StringAlignmentCenter
                                          : Gdiplus::StringAlignmentNear);
    INT flags = 0;
    if (!style.wrap) flags |= Gdiplus::StringFormatFlagsNoWrap;
    format.SetFormatFlags(flags);
    if (style.ellipsis) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    Gdiplus::SolidBrush brush(ToColor(colour));
    g.DrawString(text.c_str(), INT(text.size()), GetFont(font), r, &format, &brush);
}

void DrawText(Gdiplus::Graphics& g, const std::string& gbk, const Font& font,
              const Gdiplus::RectF& r, Argb colour, const TextStyle& style) {
    DrawTextW(g, Wide(gbk), font, r, colour, style);
}

Gdiplus::SizeF MeasureText(const std::string& gbk, const Font& font) {
    EnsureGdiplus();
    std::wstring text = Wide(gbk);
    HDC screen = GetDC(nullptr);
    Gdiplus::SizeF size;
    {
        // The inner block destroys the Graphics before its DC is released.
        Gdiplus::Graphics g(screen);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        Gdiplus::RectF box;
        Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericDefault());
        // Empty text is measured as one space to get a line height, and its width is then reported
        // as zero.
        g.MeasureString(text.empty() ? L" " : text.c_str(), text.empty() ? 1 : INT(text.size()),
                        GetFont(font), Gdiplus::PointF(0, 0), &format, &box);
        size = Gdiplus::SizeF(text.empty() ? 0 : box.Width, box.Height);
    }
    ReleaseDC(nullptr, screen);
    return size;
}

TextSize MeasureTextSize(const std::string& text, const Font& font) {
    Gdiplus::SizeF size = MeasureText(text, font);
    // Rounds up so that the text fits: 40.2 becomes 41, while 40.0 stays 40.
    return TextSize{int(size.Width + 0.99f), int(size.Height + 0.99f)};
}

// Runs draw at four times the size and averages each 4 by 4 block into one premultiplied pixel.
// False means that the area was empty or over 1024 pixels on a side; draw has not run then and out
// is untouched.
bool SupersampleToPixels(const Gdiplus::RectF& area, const std::function<void(Gdiplus::Graphics&)>& draw,
                         SupersampledImage* out) {
    constexpr int kScale = 4;
    // Grows the area to whole pixels: X = 10.5 with width 20 covers 10 to 31, so w is 21.
    int x0 = int(floorf(area.X)), y0 = int(floorf(area.Y));
    int w = int(ceilf(area.X + area.Width)) - x0, h = int(ceilf(area.Y + area.Height)) - y0;
    if (w <= 0 || h <= 0 || w > 1024 || h > 1024) return false;
    EnsureGdiplus();
    Gdiplus::Bitmap big(w * kScale, h * kScale, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics t(&big);
        t.Clear(Gdiplus::Color(0, 0, 0, 0));
        t.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        t.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        // The transform added last applies first, so points are shifted and then scaled: with x0 =
        // 10, x = 12 lands at 8.
        t.ScaleTransform(float(kScale), float(kScale));
        t.TranslateTransform(-float(x0), -float(y0));
        draw(t);
    }
    out->x0 = x0;
    out->y0 = y0;
    out->width = w;
    out->height = h;
    out->pixels.assign(size_t(w) * size_t(h), 0);
    Gdiplus::Rect all_big(0, 0, w * kScale, h * kScale);
    Gdiplus::BitmapData in{};
    if (big.LockBits(&all_big, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &in) != Gdiplus::Ok) {
        out->pixels.clear();
        return true;  // draws nothing, as a failed drawing would
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* dst = out->pixels.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kScale; ++dy) {
                auto* src = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(in.Scan0) +
                                                              (y * kScale + dy) * in.Stride) + x * kScale;
                for (int dx = 0; dx < kScale; ++dx) {
                    uint32_t p = src[dx];
                    // Premultiplied values can be averaged directly, as clear samples add nothing
                    // to the colour. Eight opaque white samples out of 16 sum to 2040 and give 127
                    // in each channel.
                    sum[0] += p & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += (p >> 16) & 0xFF;
                    sum[3] += p >> 24;
                }
            }
            constexpr uint32_t n = kScale * kScale;
            dst[x] = (sum[0] / n) | ((sum[1] / n) << 8) | ((sum[2] / n) << 16) | ((sum[3] / n) << 24);
        }
    }
    big.UnlockBits(&in);
    return true;
}

void DrawSupersampled(Gdiplus::Graphics& g, const SupersampledImage& image) {
    if (image.pixels.empty()) return;
    // Wraps the caller's pixels without a copy. The constructor wants a writable pointer, hence
    // the cast, but the bitmap is only read.
    Gdiplus::Bitmap small(image.width, image.height, image.width * 4, PixelFormat32bppPARGB,
                          reinterpret_cast<BYTE*>(const_cast<uint32_t*>(image.pixels.data())));
    g.DrawImage(&small, Gdiplus::Rect(image.x0, image.y0, image.width, image.height), 0, 0, image.width,
                image.height, Gdiplus::UnitPixel);
}

void Supersample(Gdiplus::Graphics& g, const Gdiplus::RectF& area,
                 const std::function<void(Gdiplus::Graphics&)>& draw) {
    SupersampledImage image;
    // A false result comes back before draw is called, so draw runs once on either path.
    if (!SupersampleToPixels(area, draw, &image)) {
        draw(g);
        return;
    }
    DrawSupersampled(g, image);
}

// ---- painting plumbing ------------------------------------------------------

MemoryCanvas::MemoryCanvas(HDC, int width, int height) { surface_.Ensure(width, height); }

// Copies without blending, so the canvas has to be painted in full beforehand.
void MemoryCanvas::CopyTo(HDC target, int x, int y) const {
    GdiFlush();
    BitBlt(target, x, y, surface_.width(), surface_.height(), surface_.dc(), 0, 0, SRCCOPY);
}

void PaintBehind(HWND hwnd, HDC dc, const RECT& client) {
    HWND parent = GetParent(hwnd);
    // GetParent returns the owner for a popup, so the style check lets only a real child ask. A
    // nonzero answer means that the parent has painted; otherwise the plain window colour is used.
    if (parent && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) &&
        SendMessageW(parent, kMsgPaintBackground, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(hwnd)) != 0)
        return;
    HBRUSH brush = CreateSolidBrush(ColorrefFromArgb(palette::kWindow));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
}

// GetKeyState gives the keys as of the message being handled, and a negative value means that the
// key is down.
int ModifiersNow() {
    int mods = 0;
    if (GetKeyState(VK_CONTROL) < 0) mods |= kModCtrl;
    if (GetKeyState(VK_SHIFT) < 0) mods |= kModShift;
    if (GetKeyState(VK_MENU) < 0) mods |= kModAlt;
    return mods;
}

std::vector<std::string> TakeDroppedFiles(HDROP drop) {
    std::vector<std::string> paths;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the terminator, so the buffer gets one more character and is
        // trimmed afterwards.
        UINT n = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(size_t(n) + 1, L'\0');
        DragQueryFileW(drop, i, path.data(), n + 1);
        path.resize(n);
        paths.push_back(Narrow(path));
    }
    // Frees the handle, so the caller must not use drop again.
    DragFinish(drop);
    return paths;
}

void TakeFocus(HWND hwnd) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    // SetFocus would activate the top-level window, which WS_EX_NOACTIVATE is there to avoid.
    if (root && (GetWindowLongW(root, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) return;
    SetFocus(hwnd);
}

void PreviewMouseDown(HWND hwnd) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (!root || root == hwnd) return;
    POINT p;
    GetCursorPos(&p);
    // These are screen coordinates packed into 16 bits each. They can be negative left of or above
    // the main screen, so the halves have to be read as signed.
    SendMessageW(root, kMsgMousePreview, 0, MAKELPARAM(p.x, p.y));
}

// Offers a key to the root window and returns true only if it answers nonzero; a root window
// itself gets false. The low bits of lParam hold the modifiers and bit 16 marks a release, so
// letting go of a key with Ctrl held sends 0x10000 | kModCtrl.
bool PreviewKey(HWND hwnd, int key, bool up) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (!root || root == hwnd) return false;
    return SendMessageW(root, kMsgKeyPreview, WPARAM(key),
                        LPARAM(ModifiersNow() | (up ? 1 << 16 : 0))) != 0;
}

}  // namespace quavio::forms
