// SpectrumBars: the spectrum control on the kit's base control. Colours are
// ARGB (kNoColour = none); the bar maths live in core/bars.h.
#pragma once
#include <stdint.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "modules/spectra/core/bars.h"
#include "platform/directui/colour.h"
#include "platform/directui/control.h"

namespace quavio::spectra {

// The nine values that create, set all and get all carry.
struct SpectrumLook {
    std::vector<uint8_t> background_bytes;
    dui::Argb background1 = dui::kNoColour;
    dui::Argb background2 = dui::kNoColour;
    int32_t bar_width = 5;
    dui::Argb outline = 0xFEFFFFFF;  // white with the kit's alpha
    dui::Argb fill = dui::kNoColour;
    dui::Argb cap = 0xFEFFFFFF;
    int32_t gap = 1;
    int32_t style = 0;  // 0 bars, 1 scan-line bars, 2 block bars, 3 curve, 4 triple curve
};

// Values given to set all; a value not given keeps the current one.
struct SpectrumLookChange {
    std::optional<std::vector<uint8_t>> background_bytes;
    std::optional<dui::Argb> background1, background2;
    std::optional<int32_t> bar_width;
    std::optional<dui::Argb> outline, fill, cap;
    std::optional<int32_t> gap, style;
};

class SpectrumBars : public dui::Control {
public:
    SpectrumBars();
    ~SpectrumBars() override;

    // Stores the look and the frame, then creates the control window.
    bool Create(HWND parent, int left, int top, int width, int height, const SpectrumLookChange& look = {},
                std::optional<int32_t> border_width = std::nullopt,
                std::optional<dui::Argb> border_colour = std::nullopt);
    // Draws one frame from spectrum values (none: background and border only).
    void Feed(const float* values, size_t count);
    void SetAll(const SpectrumLookChange& change);
    const SpectrumLook& GetAll() const { return look_; }
    int32_t BorderWidth(std::optional<int32_t> value = std::nullopt);
    dui::Argb BorderColour(std::optional<dui::Argb> value = std::nullopt);
    int32_t BackgroundMode(std::optional<int32_t> value = std::nullopt);
    int32_t CapFallStep(std::optional<int32_t> value = std::nullopt);
    int32_t BarFallStep(std::optional<int32_t> value = std::nullopt);
    int32_t GradientDirection(std::optional<int32_t> value = std::nullopt);

    const BarLevels& levels() const { return levels_; }

    // Told when the control's window is destroyed.
    std::function<void()> on_destroyed;

protected:
    void OnNotify(int notice) override;

private:
    void Apply(const SpectrumLookChange& change);
    void RedrawUnlessDrawing();
    void DrawBars(Gdiplus::Graphics& g, const float* values, size_t count, float w, float h);
    void DrawCurve(Gdiplus::Graphics& g, const float* values, size_t count, float w, float h);
    void ScanLines(Gdiplus::Graphics& g, const Gdiplus::RectF& bar);

    SpectrumLook look_;
    BarLevels levels_;
    std::unique_ptr<Gdiplus::Image> background_;
    int32_t background_mode_ = 1;
    int32_t border_width_ = 3;
    dui::Argb border_colour_ = 0xFE808080;
    int32_t cap_fall_ = 1;
    int32_t bar_fall_ = 3;
    int32_t gradient_direction_ = 2;
    bool drawing_ = false;
};

}  // namespace quavio::spectra
