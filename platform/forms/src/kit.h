// Inside the kit: the module's one state record, GDI+ drawing helpers and
// the vector glyphs. Not a public header.
#pragma once
#include <windows.h>

#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <shellapi.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/forms/colour.h"
#include "platform/forms/glyph.h"
#include "platform/forms/message_box.h"
#include "platform/forms/picture.h"
#include "platform/forms/types.h"
#include "platform/forms/src/pixel_surface.h"

namespace quavio::forms {

class Timer;
class Window;

// Everything the kit keeps per module (each module links its own copy).
struct KitState {
    ULONG_PTR gdiplus_token = 0;
    bool gdiplus_started = false;
    ATOM window_class = 0;
    std::map<std::string, std::wstring> family_names;  // wanted GBK name -> family
    std::map<std::tuple<std::wstring, int, int>, std::unique_ptr<Gdiplus::Font>> fonts;
    std::map<UINT_PTR, Timer*> timers;
    MessageBoxHandler message_box;
    std::unique_ptr<Window> menu_owner;  // draws the pop-up menus
    unsigned composed_paints = 0;        // repaints made from cached pixels alone
};

KitState& Kit();
HINSTANCE ModuleInstance();
const wchar_t* KitClassName();

std::wstring Wide(const std::string& gbk);
std::string Narrow(const std::wstring& wide);

inline Gdiplus::Color ToColor(Argb argb) { return Gdiplus::Color(argb); }
// Mixes b into a by t (0..1).
Argb Mix(Argb a, Argb b, float t);

// GDI+ on a DC with the kit's quality settings. On a DC holding a 32-bit
// DIB (the kit's memory canvases) it draws straight into the pixels, which
// gives anti-aliased shapes everywhere (GDI+ on a plain DC may draw them
// with GDI, hard-edged).
struct BitmapHolder {
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};
class KitGraphics : private BitmapHolder, public Gdiplus::Graphics {
public:
    explicit KitGraphics(HDC dc) : Gdiplus::Graphics(dc) {}
    explicit KitGraphics(std::unique_ptr<Gdiplus::Bitmap> pixels)
        : BitmapHolder{std::move(pixels)}, Gdiplus::Graphics(BitmapHolder::bitmap.get()) {}
};
std::unique_ptr<KitGraphics> MakeGraphics(HDC dc);
Gdiplus::Font* GetFont(const Font& font);

void AddRoundRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& r, float radius);
void FillRoundRect(Gdiplus::Graphics& g, const Gdiplus::RectF& r, float radius, Argb fill);
void StrokeRoundRect(Gdiplus::Graphics& g, const Gdiplus::RectF& r, float radius, Argb colour,
                     float width = 1.0f);

struct TextStyle {
    Align align = Align::kLeft;
    bool vcentre = true;
    bool wrap = false;
    bool ellipsis = true;
};
void DrawText(Gdiplus::Graphics& g, const std::string& gbk, const Font& font,
              const Gdiplus::RectF& r, Argb colour, const TextStyle& style = {});
void DrawTextW(Gdiplus::Graphics& g, const std::wstring& text, const Font& font,
               const Gdiplus::RectF& r, Argb colour, const TextStyle& style = {});
Gdiplus::SizeF MeasureText(const std::string& gbk, const Font& font);

// Runs draw at four times the size and scales the result down with a box
// filter: smooth edges for small shapes wherever GDI+ draws them
// hard-edged. area is in g's coordinates.
void Supersample(Gdiplus::Graphics& g, const Gdiplus::RectF& area,
                 const std::function<void(Gdiplus::Graphics&)>& draw);
// The same in two steps: the reduced pixels (premultiplied BGRA, rows of
// width), to keep, and drawing them. False when the area is empty or too
// large to supersample.
struct SupersampledImage {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
bool SupersampleToPixels(const Gdiplus::RectF& area, const std::function<void(Gdiplus::Graphics&)>& draw,
                         SupersampledImage* out);
void DrawSupersampled(Gdiplus::Graphics& g, const SupersampledImage& image);

// Draws a glyph centred in r (its size is the smaller side).
void DrawGlyph(Gdiplus::Graphics& g, Glyph glyph, const Gdiplus::RectF& r, Argb colour);

inline Gdiplus::RectF ToRectF(const RECT& r) {
    return Gdiplus::RectF(float(r.left), float(r.top), float(r.right - r.left),
                          float(r.bottom - r.top));
}

// Asks the parent chain to paint what lies behind hwnd into dc; fills with
// the window colour when nobody does.
void PaintBehind(HWND hwnd, HDC dc, const RECT& client);

// Off-screen 32-bit DIB for flicker-free painting.
class MemoryCanvas {
public:
    MemoryCanvas(HDC target, int width, int height);
    HDC dc() const { return surface_.dc(); }
    void CopyTo(HDC target, int x, int y) const;

private:
    PixelSurface surface_;
};

// Point from mouse message lParam.
inline POINT PointOf(LPARAM lp) {
    return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

int ModifiersNow();
// The paths of a shell drop (GBK); finishes the drop.
std::vector<std::string> TakeDroppedFiles(HDROP drop);
// Focuses hwnd unless its form never takes the focus (a pop-up under an edit).
void TakeFocus(HWND hwnd);
void PreviewMouseDown(HWND hwnd);
// Sends the key to the root form's preview; true when it swallowed it.
bool PreviewKey(HWND hwnd, int key, bool up);

}  // namespace quavio::forms
