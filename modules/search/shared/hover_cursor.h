// The cursor a hover asks for, set over a result list (Windows side of
// hover.h).
#pragma once
#include <windows.h>

namespace quavio::search {

// 1 hand, 0 arrow, anything else leaves the cursor as it is.
void SetHoverCursor(HWND list, int cursor);

}  // namespace quavio::search
