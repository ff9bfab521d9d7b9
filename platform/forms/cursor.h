// The mouse cursor of a kit window, settable from any thread (the cursor
// callbacks run on short threads): the kind is kept in a window property
// and the window's own thread applies it.
#pragma once
#include <windows.h>

#include "platform/forms/form.h"

namespace quavio::forms {

// Any thread. hwnd is a kit window (a form usually); others ignore it.
void SetWindowCursor(HWND hwnd, CursorKind kind);
CursorKind WindowCursor(HWND hwnd);

}  // namespace quavio::forms
