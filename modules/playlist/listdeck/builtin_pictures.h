// The list's built-in pictures, drawn once in the kit's look: the 50 x 50
// cover of a song without one and the 31 x 31 play mark, plain and hot.
#pragma once
#include <memory>

#include "platform/directui/gdiplus_inc.h"

namespace quavio::listdeck {

std::unique_ptr<Gdiplus::Image> MakeCoverPicture();
std::unique_ptr<Gdiplus::Image> MakePlayPicture(bool hot);

}  // namespace quavio::listdeck
