// Font families: a configured family that is not installed falls back to an
// installed one that has Chinese glyphs, then to any sans-serif family.
#pragma once
#include <string>

#include "platform/forms/types.h"

namespace quavio::forms {

// The family name (UTF-16) that GDI+ can make for this wanted name (GBK).
std::wstring ResolveFontFamily(const std::string& name);
// True when GDI+ knows the family as it is named.
bool IsFontInstalled(const std::string& name);

// Pixel size of a one-line text (GBK) in a font, as the kit draws it.
struct TextSize {
    int width = 0;
    int height = 0;
};
TextSize MeasureTextSize(const std::string& text, const Font& font);

}  // namespace quavio::forms
