#include "platform/forms/slider.h"

#include <string.h>

#include <cmath>

#include "platform/forms/src/kit.h"
#include "platform/forms/src/looks.h"
#include "platform/forms/src/pixel_surface.h"

namespace quavio::forms {

namespace {
float ThumbRadius(const RECT& c) { return std::min(7.0f, float(c.bottom) / 2 - 1); }
}  // namespace

struct SliderCache {
    SliderLook look;
    PixelSurface backdrop;  // what lay behind when the rest was drawn
    PixelSurface empty;     // backdrop and track
    PixelSurface full;      // backdrop, track and the track filled to its end
    // Where a filled part ending at x can differ from full: the rows of the
    // fill, and the columns from x - before to x + after.
    int fill_top = 0, fill_bottom = -1;
    float before = 0, after = 0;
    struct Thumb {
        bool ready = false;
        bool hides_fill_end = false;  // opaque wherever a filled part ending under it differs
        int y0 = 0;
        PixelSurface pixels;
    };
    Thumb thumbs[4];  // by the quarter pixel the thumb's centre lies on
};

Slider::Slider() = default;
Slider::~Slider() = default;

bool Slider::Create(HWND parent, const Rect& r, int minimum, int maximum) {
    SetRange(minimum, maximum);
    return CreateKitWindow(parent, r, WS_CHILD | WS_VISIBLE, 0);
}

void Slider::SetRange(int minimum, int maximum) {
    if (maximum < minimum) std::swap(minimum, maximum);
    min_ = minimum;
    max_ = maximum;
    pos_ = std::clamp(pos_, min_, max_);
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void Slider::SetPosition(int position) {
    int p = std::clamp(position, min_, max_);
    if (p == pos_) return;
    // A long range moves the thumb less than a pixel per step: repaint only
    // once it has moved by half a pixel since it was drawn.
    bool moved = true;
    if (hwnd()) {
        RECT c{0, 0, 0, 0};
        GetClientRect(hwnd(), &c);
        float m = ThumbRadius(c);
        auto x = [&](int v) {
            return max_ == min_ ? m : m + float(v - min_) / float(max_ - min_) * (float(c.right) - 2 * m);
        };
        moved = std::abs(x(p) - x(drawn_pos_)) >= 0.5f;
    }
    pos_ = p;
    if (hwnd() && moved) {
        drawn_pos_ = p;
        InvalidateRect(hwnd(), nullptr, FALSE);
    }
}

int Slider::PositionAt(int x) const {
    RECT c{0, 0, 0, 0};
    if (hwnd()) GetClientRect(hwnd(), &c);
    float m = ThumbRadius(c);
    float span = float(c.right) - 2 * m;
    if (span <= 0 || max_ == min_) return min_;
    float t = std::clamp((float(x) - m) / span, 0.0f, 1.0f);
    return min_ + int(t * float(max_ - min_) + 0.5f);
}

void Slider::UserSet(int position) {
    int p = std::clamp(position, min_, max_);
    if (p == pos_) return;
    pos_ = p;
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
    if (on_change) on_change(pos_);
}

LRESULT Slider::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PreviewMouseDown(hwnd());
        if (!IsEnabled()) return 0;
        dragging_ = true;
        SetCapture(hwnd());
        if (on_press) on_press();
        UserSet(PositionAt(PointOf(lp).x));
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_) UserSet(PositionAt(PointOf(lp).x));
        break;
    case WM_LBUTTONUP:
        if (dragging_) {
            UserSet(PositionAt(PointOf(lp).x));
            dragging_ = false;
            ReleaseCapture();
            InvalidateRect(hwnd(), nullptr, FALSE);
            if (on_release) on_release();
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (dragging_ && reinterpret_cast<HWND>(lp) != hwnd()) {
            dragging_ = false;
            InvalidateRect(hwnd(), nullptr, FALSE);
            if (on_release) on_release();
        }
        break;
    case WM_MOUSEWHEEL:
        UserSet(pos_ + (short(HIWORD(wp)) > 0 ? 1 : -1) * std::max(1, (max_ - min_) / 50));
        return 0;
    }
    return Control::OnMessage(msg, wp, lp);
}

void Slider::Paint(HDC dc, const RECT& client) {
    drawn_pos_ = pos_;
    float t = max_ == min_ ? 0.0f : float(pos_ - min_) / float(max_ - min_);
    if (PaintFromCache(dc, t)) return;
    SliderLook look{int(client.right), int(client.bottom), hovered() || dragging_, IsEnabled()};
    auto g = MakeGraphics(dc);
    DrawSlider(*g, look, ThumbX(look, t));
}

namespace {

bool CopyPixels(PixelSurface& to, const uint32_t* from, int width, int height) {
    if (!to.Ensure(width, height)) return false;
    memcpy(to.bits(), from, to.ByteSize());
    return true;
}

bool SameColumn(const PixelSurface& s, int a, int b) {
    for (int y = 0; y < s.height(); ++y)
        if (s.Row(y)[a] != s.Row(y)[b]) return false;
    return true;
}

// Measures on the full and the empty track where a fill's end differs from
// its middle; false when there is no fill to measure.
bool MeasureFillEnd(SliderCache& c, float start, float end) {
    int w = c.full.width(), h = c.full.height();
    c.fill_top = h;
    c.fill_bottom = -1;
    int right = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (c.full.Row(y)[x] == c.empty.Row(y)[x]) continue;
            c.fill_top = std::min(c.fill_top, y);
            c.fill_bottom = std::max(c.fill_bottom, y);
            right = std::max(right, x);
        }
    }
    if (right < 0) return false;
    int middle = int((start + end) / 2), first = middle;
    while (first < right && SameColumn(c.full, first, middle)) ++first;
    c.before = end - float(first);
    c.after = float(right) - end;
    return true;
}

// Whether the thumb's opaque pixels cover every pixel where a filled part
// ending at x differs from the track filled to its end.
bool HidesFillEnd(const SupersampledImage& thumb, const SliderCache& c, float x) {
    int left = int(std::floor(x - c.before)) - 1, right = int(std::ceil(x + c.after)) + 1;
    for (int y = c.fill_top; y <= c.fill_bottom; ++y) {
        for (int col = left; col <= right; ++col) {
            int tx = col - thumb.x0, ty = y - thumb.y0;
            if (tx < 0 || ty < 0 || tx >= thumb.width || ty >= thumb.height) return false;
            if ((thumb.pixels[size_t(ty) * size_t(thumb.width) + size_t(tx)] >> 24) != 0xFF) return false;
        }
    }
    return true;
}

}  // namespace

bool Slider::PaintFromCache(HDC dc, float t) {
    PixelSurface* surface = CanvasFor(dc);
    POINT origin{0, 0};
    if (!surface || !GetViewportOrgEx(dc, &origin) || origin.x || origin.y) return false;
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd(), &client);
    int width = surface->width(), height = surface->height();
    if (width != client.right || height != client.bottom) return false;
    const uint32_t* canvas = surface->bits();
    SliderLook look{width, height, hovered() || dragging_, IsEnabled()};
    SliderGeometry geo = GeometryOf(look);
    if (geo.margin < 2 || float(width) < 2 * geo.margin + 2) return false;
    float x = ThumbX(look, t);
    bool filled = x > geo.margin;
    // A short filled part has narrower rounded ends than the full one.
    if (filled && x - geo.margin < geo.track + 3) return false;

    GdiFlush();
    size_t bytes = size_t(width) * size_t(height) * 4;
    if (!cache_ || !(cache_->look == look) || cache_->backdrop.width() != width ||
        cache_->backdrop.height() != height || memcmp(cache_->backdrop.bits(), canvas, bytes) != 0) {
        auto cache = std::make_unique<SliderCache>();
        cache->look = look;
        if (!CopyPixels(cache->backdrop, canvas, width, height) || !CopyPixels(cache->empty, canvas, width, height) ||
            !CopyPixels(cache->full, canvas, width, height)) {
            cache_.reset();
            return false;
        }
        {
            auto g = MakeGraphics(cache->empty.dc());
            DrawSliderTrack(*g, look);
        }
        {
            auto g = MakeGraphics(cache->full.dc());
            DrawSliderTrack(*g, look);
            DrawSliderFill(*g, look, float(width) - geo.margin);
        }
        GdiFlush();
        if (!MeasureFillEnd(*cache, geo.margin, float(width) - geo.margin)) {
            cache_.reset();
            return false;
        }
        cache_ = std::move(cache);
    }

    SliderCache::Thumb& thumb = cache_->thumbs[int(std::lround(x * 4)) & 3];
    if (!thumb.ready) {
        SupersampledImage image;
        if (!RenderSliderThumb(look, x, &image) || image.pixels.empty()) return false;
        if (!thumb.pixels.Ensure(image.width, image.height)) return false;
        memcpy(thumb.pixels.bits(), image.pixels.data(), thumb.pixels.ByteSize());
        thumb.hides_fill_end = HidesFillEnd(image, *cache_, x);
        thumb.y0 = image.y0;
        thumb.ready = true;
    }
    if (filled && !thumb.hides_fill_end) return false;

    BitBlt(dc, 0, 0, width, height, cache_->empty.dc(), 0, 0, SRCCOPY);
    if (filled) BitBlt(dc, 0, 0, int(std::floor(x)), height, cache_->full.dc(), 0, 0, SRCCOPY);
    // Where the thumb lands, as the supersampling places it.
    int x0 = int(std::floor(x - geo.radius - 1));
    BlendSurface(dc, x0, thumb.y0, thumb.pixels);
    ++Kit().composed_paints;
    return true;
}

}  // namespace quavio::forms
