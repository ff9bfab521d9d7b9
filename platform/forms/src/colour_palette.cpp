#include "platform/forms/colour_palette.h"

#include "platform/forms/src/kit.h"

#include <math.h>
#include <cmath>

namespace quavio::forms {

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 6;
constexpr int kPad = 8;

// Row 0 is a grey ramp; rows 1..5 run ten hues from light to deep.
uint32_t SwatchColour(int row, int column) {
    if (row == 0) {
        int v = 255 * (kColumns - 1 - column) / (kColumns - 1);
        return RGB(v, v, v);
    }
    static const float kHues[kColumns] = {0, 25, 45, 60, 100, 150, 185, 210, 260, 310};
    float hue = kHues[column] / 60.0f;
    float light[] = {0.82f, 0.68f, 0.54f, 0.4f, 0.26f};
    float l = light[row - 1];
    float s = 0.85f;
    float c = (1 - std::abs(2 * l - 1)) * s;
    float x = c * (1 - std::abs(std::fmod(hue, 2.0f) - 1));
    float m = l - c / 2;
    float r = 0, g = 0, b = 0;
    int sector = int(hue) % 6;
    switch (sector) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    auto ch = [&](float v) { return BYTE(std::clamp((v + m) * 255.0f + 0.5f, 0.0f, 255.0f)); };
    return RGB(ch(r), ch(g), ch(b));
}

}  // namespace

bool ColourPalette::Create(HWND parent, const Rect& r) {
    return CreateKitWindow(parent, r, WS_CHILD | WS_CLIPSIBLINGS, 0);
}

void ColourPalette::Popup(int x, int y) {
    if (!hwnd()) return;
    SetWindowPos(hwnd(), HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ColourPalette::SetColour(uint32_t colorref) {
    colour_ = colorref & 0xFFFFFF;
    if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

bool ColourPalette::ColourAt(int x, int y, uint32_t* colorref) const {
    if (!hwnd()) return false;
    RECT c;
    GetClientRect(hwnd(), &c);
    float cell_w = float(c.right - 2 * kPad) / kColumns;
    float cell_h = float(c.bottom - 2 * kPad - 28) / kRows;
    if (x < kPad || y < kPad) return false;
    int col = int(float(x - kPad) / cell_w), row = int(float(y - kPad) / cell_h);
    if (col < 0 || col >= kColumns || row < 0 || row >= kRows) return false;
    if (colorref) *colorref = SwatchColour(row, col);
    return true;
}

LRESULT ColourPalette::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MOUSEMOVE: {
        Control::OnMessage(msg, wp, lp);
        POINT p = PointOf(lp);
        RECT c;
        GetClientRect(hwnd(), &c);
        float cell_w = float(c.right - 2 * kPad) / kColumns;
        float cell_h = float(c.bottom - 2 * kPad - 28) / kRows;
        int hot = -1;
        if (ColourAt(p.x, p.y, nullptr))
            hot = int(float(p.y - kPad) / cell_h) * kColumns + int(float(p.x - kPad) / cell_w);
        if (hot != hot_) {
            hot_ = hot;
            InvalidateRect(hwnd(), nullptr, FALSE);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        hot_ = -1;
        break;
    case WM_LBUTTONDOWN: {
        PreviewMouseDown(hwnd());
        uint32_t chosen = 0;
        POINT p = PointOf(lp);
        if (ColourAt(p.x, p.y, &chosen)) {
            colour_ = chosen;
            InvalidateRect(hwnd(), nullptr, FALSE);
            if (on_colour_chosen) on_colour_chosen(chosen);
        }
        return 0;
    }
    }
    return Control::OnMessage(msg, wp, lp);
}

void ColourPalette::Paint(HDC dc, const RECT& client) {
    auto g = MakeGraphics(dc);
    Gdiplus::RectF r = ToRectF(client);
    Gdiplus::SolidBrush back(ToColor(palette::kSurfaceRaised));
    g->FillRectangle(&back, r);
    Gdiplus::Pen edge(ToColor(palette::kBorder), 1);
    g->DrawRectangle(&edge, 0.5f, 0.5f, r.Width - 1, r.Height - 1);
    float cell_w = float(client.right - 2 * kPad) / kColumns;
    float cell_h = float(client.bottom - 2 * kPad - 28) / kRows;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            Gdiplus::RectF cell(kPad + col * cell_w + 1.5f, kPad + row * cell_h + 1.5f, cell_w - 3, cell_h - 3);
            uint32_t c = SwatchColour(row, col);
            FillRoundRect(*g, cell, 3, ArgbFromColorref(c));
            if (row * kColumns + col == hot_) StrokeRoundRect(*g, cell, 3, palette::kText, 1.5f);
            else if (c == colour_) StrokeRoundRect(*g, cell, 3, palette::kAccent, 1.5f);
        }
    // The current colour and its value.
    float y = float(client.bottom) - kPad - 22;
    Gdiplus::RectF current(kPad + 1.5f, y, 34, 20);
    FillRoundRect(*g, current, 4, ArgbFromColorref(colour_));
    StrokeRoundRect(*g, current, 4, WithAlpha(palette::kText, 90));
    wchar_t text[32];
    wsprintfW(text, L"#%02X%02X%02X", GetRValue(colour_), GetGValue(colour_), GetBValue(colour_));
    Font f;
    f.size = 12;
    DrawTextW(*g, text, f, Gdiplus::RectF(current.GetRight() + 8, y, 120, 20), palette::kTextDim);
}

}  // namespace quavio::forms
