// Font families: a configured family that is not installed falls back to an
// installed one that has Chinese glyphs, then to any sans-serif family.
#pragma once
#include <string>

namespace quavio::forms {

// The family name (UTF-16) that GDI+ can make for this wanted name (GBK).
std::wstring ResolveFontFamily(const std::string& name);
// True when GDI+ knows the family as it is named.
bool IsFontInstalled(const std::string& name);

}  // namespace quavio::forms
