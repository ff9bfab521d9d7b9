// Colours of the kit's look, and the one conversion between the COLORREF
// values stored in config.ini (0x00BBGGRR) and GDI+ ARGB (0xAARRGGBB).
// Platform-free: no windows.h.
#pragma once
#include <stdint.h>

namespace quavio::forms {

using Argb = uint32_t;

constexpr Argb MakeArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (Argb(a) << 24) | (Argb(r) << 16) | (Argb(g) << 8) | Argb(b);
}

// The same colour with another alpha (0..255, clamped).
constexpr Argb WithAlpha(Argb argb, int alpha) {
    return (Argb(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha) << 24) | (argb & 0xFFFFFF);
}

// COLORREF (0x00BBGGRR, high byte ignored) to ARGB with the given alpha.
constexpr Argb ArgbFromColorref(uint32_t colorref, uint8_t alpha = 255) {
    return MakeArgb(alpha, uint8_t(colorref), uint8_t(colorref >> 8), uint8_t(colorref >> 16));
}

// ARGB back to COLORREF (alpha dropped).
constexpr uint32_t ColorrefFromArgb(Argb argb) {
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

// The palette: dark surfaces, light text, one accent. Every control draws
// from these so all windows of all modules look alike.
namespace palette {
constexpr Argb kWindow = MakeArgb(255, 0x17, 0x1A, 0x21);       // skin host body
constexpr Argb kWindowTop = MakeArgb(255, 0x22, 0x27, 0x33);    // caption band, gradient top
constexpr Argb kSurface = MakeArgb(255, 0x20, 0x24, 0x2E);      // panels, lists
constexpr Argb kSurfaceRaised = MakeArgb(255, 0x2A, 0x30, 0x3C);// buttons, edits
constexpr Argb kSurfaceHover = MakeArgb(255, 0x34, 0x3B, 0x49);
constexpr Argb kBorder = MakeArgb(255, 0x3A, 0x41, 0x50);
constexpr Argb kBorderFocus = MakeArgb(255, 0x2E, 0xC4, 0xB6);
constexpr Argb kText = MakeArgb(255, 0xE8, 0xEB, 0xF0);
constexpr Argb kTextDim = MakeArgb(255, 0x9A, 0xA3, 0xB2);
constexpr Argb kTextDisabled = MakeArgb(255, 0x5C, 0x64, 0x72);
constexpr Argb kAccent = MakeArgb(255, 0x2E, 0xC4, 0xB6);       // teal
constexpr Argb kAccentHover = MakeArgb(255, 0x4F, 0xD8, 0xCB);
constexpr Argb kAccentPressed = MakeArgb(255, 0x22, 0x9E, 0x93);
constexpr Argb kAccentText = MakeArgb(255, 0x0E, 0x1A, 0x1A);   // text on accent fill
constexpr Argb kSelection = MakeArgb(255, 0x1F, 0x4B, 0x4C);    // selected row
constexpr Argb kRowHover = MakeArgb(255, 0x28, 0x2E, 0x3A);
constexpr Argb kDanger = MakeArgb(255, 0xE5, 0x5B, 0x5B);       // close button hover
}  // namespace palette

}  // namespace quavio::forms
