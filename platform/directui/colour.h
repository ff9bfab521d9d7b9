// The kit's colours: GDI+ ARGB values, and the conversion of a Windows
// COLORREF (0x00BBGGRR) with the kit's default alpha. Platform-free.
#pragma once
#include <stdint.h>

namespace quavio::dui {

using Argb = uint32_t;

// "No colour": a field holding it is not drawn.
constexpr Argb kNoColour = 0xFFFFFFFFu;
// Alpha given to a COLORREF that carries none.
constexpr uint8_t kDefaultAlpha = 254;

constexpr Argb ArgbFromColorref(uint32_t colorref, uint8_t alpha = kDefaultAlpha) {
    return (Argb(alpha) << 24) | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

constexpr Argb WithAlpha(Argb argb, uint8_t alpha) { return (Argb(alpha) << 24) | (argb & 0xFFFFFF); }

}  // namespace quavio::dui
