/*
 * Makes the held format, either new or as a clone. The old format is replaced after GDI+ reports
 * success, so a failed call leaves it in use.
 */
#include "modules/playlist/listdeck/string_format.h"

namespace quavio::listdeck {

bool StringFormatWrapper::Create(int flags, LANGID language) {
    auto f = std::make_unique<Gdiplus::StringFormat>(flags, language);
    if (!Keep(f->GetLastStatus())) return false;
    format_ = std::move(f);
    return true;
}

bool StringFormatWrapper::CloneOf(const Gdiplus::StringFormat* source) {
    if (!source) return Keep(Gdiplus::InvalidParameter);
    auto f = std::make_unique<Gdiplus::StringFormat>(source);
    if (!Keep(f->GetLastStatus())) return false;
    format_ = std::move(f);
    return true;
}

}  // namespace quavio::listdeck
