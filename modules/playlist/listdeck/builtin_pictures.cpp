#include "modules/playlist/listdeck/builtin_pictures.h"

#include "platform/forms/colour.h"

namespace quavio::listdeck {

namespace pal = forms::palette;

std::unique_ptr<Gdiplus::Image> MakeCoverPicture() {
    auto bmp = std::make_unique<Gdiplus::Bitmap>(50, 50, PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bmp.get());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    // A light tile for the white list; the play picture sits on its middle.
    Gdiplus::LinearGradientBrush back(Gdiplus::PointF(0, 0), Gdiplus::PointF(50, 50),
                                      Gdiplus::Color(255, 0xF1, 0xF4, 0xF7), Gdiplus::Color(255, 0xD9, 0xDF, 0xE6));
    Gdiplus::GraphicsPath frame;
    frame.AddArc(0, 0, 12, 12, 180, 90);
    frame.AddArc(37, 0, 12, 12, 270, 90);
    frame.AddArc(37, 37, 12, 12, 0, 90);
    frame.AddArc(0, 37, 12, 12, 90, 90);
    frame.CloseFigure();
    g.FillPath(&back, &frame);
    return bmp;
}

std::unique_ptr<Gdiplus::Image> MakePlayPicture(bool hot) {
    auto bmp = std::make_unique<Gdiplus::Bitmap>(31, 31, PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bmp.get());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    Gdiplus::Color ring(hot ? pal::kAccentHover : forms::WithAlpha(pal::kTextDim, 200));
    if (hot) {
        Gdiplus::SolidBrush fill{Gdiplus::Color(pal::kAccent)};
        g.FillEllipse(&fill, 2.0f, 2.0f, 27.0f, 27.0f);
    } else {
        Gdiplus::Pen pen(ring, 1.5f);
        g.DrawEllipse(&pen, 2.5f, 2.5f, 26.0f, 26.0f);
    }
    Gdiplus::PointF tri[3] = {{12.5f, 9.5f}, {12.5f, 21.5f}, {22.0f, 15.5f}};
    Gdiplus::SolidBrush mark{hot ? Gdiplus::Color(pal::kAccentText) : ring};
    g.FillPolygon(&mark, tri, 3);
    return bmp;
}

}  // namespace quavio::listdeck
