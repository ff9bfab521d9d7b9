/*
 * Takes HoverAction's cursor value directly: its default of -1 matches neither test, so nothing is
 * set.
 */
#include "modules/search/shared/hover_cursor.h"

#include "platform/forms/cursor.h"

namespace quavio::search {

void SetHoverCursor(HWND list, int cursor) {
    if (cursor == 1) forms::SetWindowCursor(list, forms::CursorKind::kHand);
    else if (cursor == 0) forms::SetWindowCursor(list, forms::CursorKind::kArrow);
}

}  // namespace quavio::search
