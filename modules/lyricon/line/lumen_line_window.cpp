#include "modules/lyricon/line/lumen_line_window.h"

#include <objidl.h>

#include <string.h>

#include <algorithm>
#include <optional>

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "common/text_convert.h"
#include "modules/lyricon/core/line_maths.h"

namespace quavio::lyricon {
namespace {

constexpr UINT kHoverMessage = 0x8075;
constexpr UINT_PTR kHoverTimerId = 1;
constexpr UINT kHoverTimerMs = 10;
const char* const kPropPrevProc = "Lumen_PrevWndProc";
const char* const kPropHitMove = "Lumen_HitMove";
const char* const kPropNoClose = "Lumen_NoClose";
const char* const kPropObject = "Lumen_Object";

// Shared by every line window of the module.
struct LumenModule {
    HCURSOR arrow = nullptr, hand = nullptr, move = nullptr;
    ULONG_PTR gdiplus_token = 0;
    HWND notify = nullptr;
    HWND timer_window = nullptr;
    HWND hover_window = nullptr;
    bool hovering = false;
};
LumenModule& Module() {
    static LumenModule m;
    return m;
}

HINSTANCE ThisModule() {
    HMODULE h = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&Module), &h);
    return h;
}

LRESULT PassOn(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto prev = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kPropPrevProc));
    return prev ? CallWindowProcW(prev, hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

void CALLBACK HoverTick(HWND, UINT, UINT_PTR, DWORD) {
    LumenModule& m = Module();
    POINT p{};
    GetCursorPos(&p);
    RECT r{};
    GetWindowRect(m.hover_window, &r);
    bool inside = p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    if (!inside && m.hovering) {
        m.hovering = false;
        SendMessageA(m.notify, kHoverMessage, 1, 1);
        KillTimer(m.timer_window, kHoverTimerId);
    }
}

LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = PassOn(hwnd, msg, wp, lp);
    LumenModule& m = Module();
    m.hover_window = hwnd;
    if (!m.hovering) {
        m.hovering = true;
        SendMessageA(m.notify, kHoverMessage, 0, 1);
        // Without a timer window (the settings preview) nothing watches the
        // mouse leave, so the flag stays set and no further notice is sent.
        if (m.timer_window) SetTimer(m.timer_window, kHoverTimerId, kHoverTimerMs, HoverTick);
    }
    if (msg == WM_LBUTTONDOWN && GetPropA(hwnd, kPropHitMove)) {
        ReleaseCapture();
        SendMessageA(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
    return result;
}

LRESULT CALLBACK LineProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return OnMouse(hwnd, msg, wp, lp);
    case WM_CLOSE:
        if (GetPropA(hwnd, kPropNoClose)) return 0;
        break;
    case kLineProgressMessage:
        if (auto* line = static_cast<const LumenLineWindow*>(GetPropA(hwnd, kPropObject))) return line->progress();
        return -1;
    case kLineLookMessage:
        if (auto* line = static_cast<const LumenLineWindow*>(GetPropA(hwnd, kPropObject))) return line->Look(wp, lp);
        return 0;
    case WM_QUERYENDSESSION:
        RemovePropA(hwnd, kPropNoClose);
        break;
    case WM_DESTROY: {
        auto prev = reinterpret_cast<WNDPROC>(RemovePropA(hwnd, kPropPrevProc));
        RemovePropA(hwnd, kPropHitMove);
        RemovePropA(hwnd, kPropNoClose);
        RemovePropA(hwnd, kPropObject);
        if (prev) {
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
            return CallWindowProcW(prev, hwnd, msg, wp, lp);
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    default:
        break;
    }
    return PassOn(hwnd, msg, wp, lp);
}

std::unique_ptr<Gdiplus::Font> MakeFont(const std::string& name, float size, int style) {
    for (const std::string& family_name : FontFamilies(name)) {
        Gdiplus::FontFamily family(GbkToWide(family_name).c_str());
        if (family.GetLastStatus() != Gdiplus::Ok || !family.IsAvailable()) continue;
        auto font = std::make_unique<Gdiplus::Font>(&family, size, style, Gdiplus::UnitPixel);
        if (font->GetLastStatus() == Gdiplus::Ok) return font;
    }
    // A machine without any of the listed families still draws text.
    const Gdiplus::FontFamily* any = Gdiplus::FontFamily::GenericSansSerif();
    if (!any || !any->IsAvailable()) return nullptr;
    auto font = std::make_unique<Gdiplus::Font>(any, size, style, Gdiplus::UnitPixel);
    return font->GetLastStatus() == Gdiplus::Ok ? std::move(font) : nullptr;
}

std::unique_ptr<Gdiplus::Brush> MakeFillBrush(int mode, uint32_t c1, uint32_t c2, const RectF& r) {
    float ex = 0, ey = 0;
    if (!GradientEnd(mode, r, &ex, &ey) || ey <= r.y)
        return std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(c1));
    auto brush = std::make_unique<Gdiplus::LinearGradientBrush>(Gdiplus::PointF(r.x, r.y), Gdiplus::PointF(ex, ey),
                                                                Gdiplus::Color(c1), Gdiplus::Color(c2));
    brush->SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    return brush;
}

}  // namespace

void LumenModuleInit() {
    LumenModule& m = Module();
    if (!m.gdiplus_token) {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m.gdiplus_token, &input, nullptr);
    }
    m.arrow = LoadCursor(nullptr, IDC_ARROW);
    m.hand = LoadCursor(nullptr, IDC_HAND);
    m.move = LoadCursor(nullptr, IDC_SIZEALL);
    // A Unicode class: the window's text is the line itself, kept in UTF-16
    // whatever the system code page.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = ThisModule();
    wc.hCursor = m.arrow;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kLineWindowClassW;
    RegisterClassExW(&wc);
}

void SetHoverTargets(HWND notify, HWND timer_window) {
    Module().notify = notify;
    Module().timer_window = timer_window;
}

LumenLineWindow::LumenLineWindow() = default;

LumenLineWindow::~LumenLineWindow() {
    if (IsAlive()) DestroyWindow(window_);
    ReleaseBitmap();
    if (memory_dc_) DeleteDC(memory_dc_);
}

void LumenLineWindow::Create(HWND parent, int width, int height) {
    if (IsAlive()) return;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    width_ = width > 0 ? width : work.right - work.left;
    height_ = height > 0 ? height : work.bottom - work.top;
    int x = (work.right - work.left - width_) / 2;
    int y = work.bottom - height_;
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, kLineWindowClassW, kLineWindowClassW,
                                WS_POPUP | WS_SYSMENU | WS_VISIBLE, x, y, width_, height_, parent, nullptr,
                                ThisModule(), nullptr);
    if (!hwnd) return;
    window_ = hwnd;
    if (Subclass(hwnd)) SetDragAnywhere(true);
    InitResources();
}

bool LumenLineWindow::Subclass(HWND window) {
    window_ = window;
    SetPropA(window, kPropObject, this);
    if (GetPropA(window, kPropPrevProc)) return true;
    LONG_PTR prev = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LineProc));
    if (!prev) return false;
    SetPropA(window, kPropPrevProc, reinterpret_cast<HANDLE>(prev));
    return true;
}

void LumenLineWindow::Destroy() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
}

void LumenLineWindow::InitResources() {
    if (!memory_dc_) {
        HDC screen = GetDC(nullptr);
        memory_dc_ = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
    }
    if (initialised_) return;
    initialised_ = true;
    font_ = MakeFont("", 20, Gdiplus::FontStyleRegular);
    format_ = std::make_unique<Gdiplus::StringFormat>(Gdiplus::StringFormatFlagsNoWrap);
    format_->SetAlignment(Gdiplus::StringAlignmentCenter);
    format_->SetLineAlignment(Gdiplus::StringAlignmentNear);
    SetFont("", 50, true);
    SetBackground(0, 255);
    SetShadow(0, 150, 2);
    SetNormalStyle(0x00FEE3, 0x00B133, 0, 1);
    SetHighlightStyle(0x1483FE, 0x00FFFF, 0, 1);
}

void LumenLineWindow::SetFont(const std::string& name, int size, bool bold, bool italic, bool underline) {
    if (size <= 0) return;
    auto font = MakeFont(name, float(size), FontStyleBits(bold, italic, underline));
    if (!font) return;
    font_ = std::move(font);
    Gdiplus::FontFamily family;
    font_->GetFamily(&family);
    WCHAR family_name[LF_FACESIZE] = {};
    family.GetFamilyName(family_name);
    font_family_ = family_name;
    font_size_ = font_->GetSize();
    font_style_ = font_->GetStyle();
    font_name_ = GbkToWide(name);
    Invalidate();
}

std::wstring LumenLineWindow::FontFamilyName() const { return font_ ? font_family_ : std::wstring(); }

void LumenLineWindow::SetBackground(uint32_t colour, int alpha, bool redraw) {
    background_.reset();
    if (alpha > 0) background_ = std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(ToArgb(colour, alpha)));
    Invalidate();
    if (redraw && IsAlive()) Render();
}

void LumenLineWindow::SetShadow(uint32_t colour, int alpha, int offset, bool redraw) {
    background_.reset();
    shadow_brush_.reset();
    shadow_offset_ = std::max(0, offset);
    if (alpha > 0 && shadow_offset_ > 0)
        shadow_brush_ = std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(ToArgb(colour, alpha)));
    Invalidate();
    if (redraw && IsAlive()) Render();
}

void LumenLineWindow::SetStyle(Style& style, uint32_t colour1, uint32_t colour2, int32_t outline, int fill_mode) {
    style.pen.reset();
    if (outline != -1)
        style.pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(ToArgb(uint32_t(outline))), 1.0f);
    style.colour1 = ToArgb(colour1);
    style.colour2 = ToArgb(colour2);
    style.fill_mode = fill_mode;
    style.outline = outline == -1 ? -1 : int64_t(ToArgb(uint32_t(outline)));
    Invalidate();
}

LRESULT LumenLineWindow::Look(WPARAM what, LPARAM buffer) const {
    switch (what) {
    case kLookNormalColour1: return LRESULT(normal_.colour1);
    case kLookNormalColour2: return LRESULT(normal_.colour2);
    case kLookNormalOutline: return LRESULT(normal_.outline);
    case kLookNormalFill: return normal_.fill_mode;
    case kLookHighlightColour1: return LRESULT(highlight_.colour1);
    case kLookHighlightColour2: return LRESULT(highlight_.colour2);
    case kLookHighlightOutline: return LRESULT(highlight_.outline);
    case kLookHighlightFill: return highlight_.fill_mode;
    case kLookFontSize: return LRESULT(font_size_);
    case kLookFontStyle: return font_style_;
    case kLookFontFamily:
        if (!buffer) return 0;
        lstrcpynW(reinterpret_cast<wchar_t*>(buffer), FontFamilyName().c_str(), 64);
        return LRESULT(FontFamilyName().size());
    case kLookFontName:
        if (!buffer) return 0;
        lstrcpynW(reinterpret_cast<wchar_t*>(buffer), font_name_.c_str(), 64);
        return LRESULT(font_name_.size());
    default: return 0;
    }
}

void LumenLineWindow::SetNormalStyle(uint32_t c1, uint32_t c2, int32_t outline, int mode) {
    SetStyle(normal_, c1, c2, outline, mode);
}

void LumenLineWindow::SetHighlightStyle(uint32_t c1, uint32_t c2, int32_t outline, int mode) {
    SetStyle(highlight_, c1, c2, outline, mode);
}

void LumenLineWindow::Show() {
    ShowWindow(window_, SW_SHOW);
    Render();  // what changed while hidden
}
void LumenLineWindow::Hide() { ShowWindow(window_, SW_HIDE); }

void LumenLineWindow::Move(int x, int y, int width, int height, bool redraw) {
    RECT r{};
    GetWindowRect(window_, &r);
    HWND parent = GetAncestor(window_, GA_PARENT);
    if (parent && parent != GetDesktopWindow()) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    UINT flags = 0;
    if (x == kKeep || y == kKeep) flags |= SWP_NOMOVE;
    if (width == kKeep || height == kKeep) flags |= SWP_NOSIZE;
    if (!redraw) flags |= SWP_NOREDRAW;
    SetWindowPos(window_, nullptr, x == kKeep ? r.left : x, y == kKeep ? r.top : y,
                 width == kKeep ? r.right - r.left : width, height == kKeep ? r.bottom - r.top : height, flags);
}

int LumenLineWindow::GetLeft() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r.left;
}

int LumenLineWindow::GetTop() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r.top;
}

int LumenLineWindow::GetLeftInParent() const {
    RECT r{};
    GetWindowRect(window_, &r);
    HWND parent = GetAncestor(window_, GA_PARENT);
    if (parent && parent != GetDesktopWindow()) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r.left;
}

int LumenLineWindow::GetTopInParent() const {
    RECT r{};
    GetWindowRect(window_, &r);
    HWND parent = GetAncestor(window_, GA_PARENT);
    if (parent && parent != GetDesktopWindow()) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r.top;
}

bool LumenLineWindow::IsAlive() const { return window_ && IsWindow(window_); }

void LumenLineWindow::SetTopmost(bool on) {
    SetWindowPos(window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void LumenLineWindow::SetDragAnywhere(bool on) {
    SetPropA(window_, kPropHitMove, reinterpret_cast<HANDLE>(intptr_t(on ? 1 : 0)));
}

void LumenLineWindow::SetNoClose(bool on) {
    SetPropA(window_, kPropNoClose, reinterpret_cast<HANDLE>(intptr_t(on ? 1 : 0)));
}

void LumenLineWindow::SetText(const std::string& text, int progress) {
    std::wstring wide = GbkToWide(text);
    // The line is also the window's text, for accessibility tools (and tests).
    if (wide != text_) {
        if (IsAlive()) SetWindowTextW(window_, wide.c_str());
        text_ = std::move(wide);
        Invalidate();
    }
    progress_ = ClampProgress(progress);
    Render();
}

void LumenLineWindow::ReleaseBitmap() {
    if (bitmap_) {
        SelectObject(memory_dc_, previous_bitmap_);
        DeleteObject(bitmap_);
    }
    bitmap_ = nullptr;
    bits_ = nullptr;
    surface_width_ = surface_height_ = 0;
    composed_ = false;
}

// The measured text rectangle and the paths of the text and its shadow.
struct LumenLineWindow::TextPlan {
    RectF r;
    std::unique_ptr<Gdiplus::GraphicsPath> shadow, path;
};

namespace {

void Prepare(Gdiplus::Graphics& g) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
}

// A GDI+ bitmap drawn straight into 32-bit premultiplied pixels: a Graphics
// made from an HDC would treat the DIB as having no alpha channel.
std::unique_ptr<Gdiplus::Bitmap> Over(uint32_t* pixels, int width, int height) {
    return std::make_unique<Gdiplus::Bitmap>(width, height, width * 4, PixelFormat32bppPARGB,
                                             reinterpret_cast<BYTE*>(pixels));
}

}  // namespace

bool LumenLineWindow::PlanText(Gdiplus::Graphics& g, TextPlan* plan) const {
    if (!font_ || !format_ || text_.empty()) return false;
    Gdiplus::FontFamily family;
    font_->GetFamily(&family);
    Gdiplus::RectF measured;
    g.MeasureString(text_.c_str(), -1, font_.get(), Gdiplus::PointF(0, 0), format_.get(), &measured);
    plan->r = TextRect(width_, height_, measured.Width, measured.Height);
    const RectF& r = plan->r;
    if (shadow_brush_) {
        plan->shadow = std::make_unique<Gdiplus::GraphicsPath>();
        Gdiplus::RectF moved(r.x + shadow_offset_, r.y + shadow_offset_, r.width, r.height);
        plan->shadow->AddString(text_.c_str(), -1, &family, font_style_, font_size_, moved, format_.get());
    }
    plan->path = std::make_unique<Gdiplus::GraphicsPath>();
    Gdiplus::RectF layout(r.x, r.y, r.width, r.height);
    plan->path->AddString(text_.c_str(), -1, &family, font_style_, font_size_, layout, format_.get());
    return true;
}

void LumenLineWindow::PaintNormal(Gdiplus::Graphics& g, const TextPlan& plan) const {
    if (background_) g.FillRectangle(background_.get(), 0, 0, width_, height_);
    if (!plan.path) return;
    if (plan.shadow) g.FillPath(shadow_brush_.get(), plan.shadow.get());
    if (normal_.pen) g.DrawPath(normal_.pen.get(), plan.path.get());
    auto fill = MakeFillBrush(normal_.fill_mode, normal_.colour1, normal_.colour2, plan.r);
    g.FillPath(fill.get(), plan.path.get());
}

void LumenLineWindow::PaintHighlight(Gdiplus::Graphics& g, const TextPlan& plan) const {
    if (!plan.path) return;
    if (highlight_.pen) g.DrawPath(highlight_.pen.get(), plan.path.get());
    auto fill = MakeFillBrush(highlight_.fill_mode, highlight_.colour1, highlight_.colour2, plan.r);
    g.FillPath(fill.get(), plan.path.get());
}

bool LumenLineWindow::EnsureSurface() {
    if (!memory_dc_ || width_ <= 0 || height_ <= 0) return false;
    if (bitmap_ && surface_width_ == width_ && surface_height_ == height_) return true;
    ReleaseBitmap();
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width_;
    bi.bmiHeader.biHeight = -height_;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(memory_dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) return false;
    bits_ = static_cast<uint32_t*>(bits);
    previous_bitmap_ = SelectObject(memory_dc_, bitmap_);
    surface_width_ = width_;
    surface_height_ = height_;
    layers_valid_ = false;
    return true;
}

void LumenLineWindow::BuildLayers() {
    size_t count = size_t(width_) * size_t(height_);
    normal_layer_.assign(count, 0);
    TextPlan plan;
    {
        auto bitmap = Over(normal_layer_.data(), width_, height_);
        Gdiplus::Graphics g(bitmap.get());
        Prepare(g);
        PlanText(g, &plan);
        PaintNormal(g, plan);
    }
    sung_layer_ = normal_layer_;
    {
        auto bitmap = Over(sung_layer_.data(), width_, height_);
        Gdiplus::Graphics g(bitmap.get());
        Prepare(g);
        PaintHighlight(g, plan);
    }
    if (plan.path) {
        VeilTextRect(normal_layer_.data(), width_, height_, plan.r);
        VeilTextRect(sung_layer_.data(), width_, height_, plan.r);
    }
    text_x_ = plan.path ? plan.r.x : 0;
    text_width_ = plan.path ? plan.r.width : 0;
    sung_top_ = sung_bottom_ = 0;
    const size_t row_bytes = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        size_t row = size_t(y) * size_t(width_);
        if (memcmp(normal_layer_.data() + row, sung_layer_.data() + row, row_bytes) == 0) continue;
        if (sung_bottom_ == 0) sung_top_ = y;
        sung_bottom_ = y + 1;
    }
    layers_valid_ = true;
    ++layer_version_;
}

// Writes the columns [columns.left, columns.right) of rows [top, bottom) as
// the line looks with span sung.
void LumenLineWindow::Compose(const ColumnSpan& span, const ColumnSpan& columns, int top, int bottom) {
    const size_t w = size_t(width_);
    const int a = columns.left, b = columns.right;
    const int sung_left = std::clamp(span.left, a, b), sung_right = std::clamp(span.right, sung_left, b);
    for (int y = top; y < bottom; ++y) {
        size_t row = size_t(y) * w;
        uint32_t* out = bits_ + row;
        const uint32_t* normal = normal_layer_.data() + row;
        const uint32_t* sung = sung_layer_.data() + row;
        memcpy(out + a, normal + a, size_t(sung_left - a) * 4);
        memcpy(out + sung_left, sung + sung_left, size_t(sung_right - sung_left) * 4);
        memcpy(out + sung_right, normal + sung_right, size_t(b - sung_right) * 4);
    }
    composed_ = true;
    composed_version_ = layer_version_;
    composed_span_ = span;
}

void LumenLineWindow::Push(const RECT* dirty) {
    if (!IsAlive()) return;
    GdiFlush();
    SIZE size{width_, height_};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A sweep step sends only the rectangle it changed; the size is given
    // only with the whole window.
    RECT whole{0, 0, width_, height_};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof info;
    info.psize = dirty ? nullptr : &size;
    info.hdcSrc = memory_dc_;
    info.pptSrc = &source;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = dirty ? dirty : &whole;
    UpdateLayeredWindowIndirect(window_, &info);
    ++push_count_;
}

void LumenLineWindow::Render() {
    // A hidden line is drawn when it is shown again: while the lyrics are
    // hidden, lines still change but nobody sees them.
    if (IsAlive() && !IsWindowVisible(window_)) return;
    if (!EnsureSurface()) return;
    if (!layers_valid_) BuildLayers();
    ColumnSpan span = SweptColumns(width_, text_x_, text_width_, progress_);
    const bool same_layers = composed_ && composed_version_ == layer_version_;
    if (same_layers && composed_span_ == span) return;
    if (!same_layers) {
        Compose(span, ColumnSpan{0, width_}, 0, height_);
        Push(nullptr);
        return;
    }
    ColumnSpan changed = ChangedColumns(composed_span_, span);
    Compose(span, changed, sung_top_, sung_bottom_);
    if (sung_bottom_ <= sung_top_) return;  // the layers are alike: nothing on screen moves
    RECT dirty{changed.left, sung_top_, changed.right, sung_bottom_};
    Push(&dirty);
}

void LumenLineWindow::RenderFully() {
    if (!EnsureSurface()) return;
    memset(bits_, 0, size_t(width_) * size_t(height_) * 4);
    std::optional<RectF> text;
    {
        auto bitmap = Over(bits_, width_, height_);
        Gdiplus::Graphics g(bitmap.get());
        Prepare(g);
        TextPlan plan;
        PlanText(g, &plan);
        PaintNormal(g, plan);
        ColumnSpan span = plan.path ? SweptColumns(width_, plan.r.x, plan.r.width, progress_) : ColumnSpan{};
        if (span.right > span.left) {
            if (progress_ < 100) g.SetClip(Gdiplus::Rect(span.left, 0, span.right - span.left, height_));
            PaintHighlight(g, plan);
            g.ResetClip();
        }
        if (plan.path) text = plan.r;
    }
    if (text) VeilTextRect(bits_, width_, height_, *text);
    composed_ = false;
    Push(nullptr);
}

void LumenLineWindow::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Invalidate();
    if (IsAlive())
        SetWindowPos(window_, nullptr, 0, 0, width_, height_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Render();
}

int LumenLineWindow::FittingHeight(int min_height) const {
    if (!font_ || !format_) return min_height;
    // Tall and deep glyphs of both scripts stand in for any line.
    const wchar_t* sample = L"\x56fd\x9f99" L"Agy";  // split: "A" would extend the hex escape
    uint32_t pixel = 0;
    Gdiplus::Bitmap probe(1, 1, 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(&pixel));
    Gdiplus::Graphics g(&probe);
    Gdiplus::RectF measured, ink;
    g.MeasureString(sample, -1, font_.get(), Gdiplus::PointF(0, 0), format_.get(), &measured);
    Gdiplus::FontFamily family;
    font_->GetFamily(&family);
    Gdiplus::GraphicsPath path;
    path.AddString(sample, -1, &family, font_style_, font_size_, Gdiplus::RectF(0, 0, measured.Width, measured.Height),
                   format_.get());
    path.GetBounds(&ink);
    return lyricon::FittingHeight(measured.Height, ink.Y, ink.Y + ink.Height, shadow_brush_ ? shadow_offset_ : 0,
                                  min_height);
}

}  // namespace quavio::lyricon
