// Window messages of the kit. Modules hand each other window handles, never
// objects: these numbers are the whole protocol between kit windows of
// different modules (each module links its own copy of the kit).
#pragma once
#include <windows.h>

namespace quavio::forms {

// The skin host's notification message: whoever sends it to a skin host
// (a second instance, the lyrics line windows) reaches the host's
// on_notify with wParam and lParam as sent.
constexpr UINT kNotifyMessage = 0x8075;

// Private kit messages, kept at the top of the WM_APP range.
// wParam = HDC, lParam = HWND of the asking child: paint your background
// under that child into the DC (its client coordinates). Returns 1 when
// painted. A kit control asks its parent so it blends into skins and panels.
constexpr UINT kMsgPaintBackground = 0xBF00;
// Sent by kit controls to their root window for key preview: wParam = key
// code, lParam = modifier bits | (1 << 16 when key up). Returns 1 when the
// form handled it (the control then drops the key).
constexpr UINT kMsgKeyPreview = 0xBF01;
// Posted to any kit window after its cursor property changed (any thread).
constexpr UINT kMsgCursorChanged = 0xBF02;
// Sent by kit controls to their root window when the left button goes down
// in them (mouse preview for forms that close pop-ups on any click).
constexpr UINT kMsgMousePreview = 0xBF03;
// A kit window reflects WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC to the kit
// control it is about (wParam = HDC); the answer is the brush, 0 for none.
constexpr UINT kMsgReflectColour = 0xBF04;
// Read-back of a report list from any process (tests, screen readers).
// kMsgListRowCount answers the number of rows + 1 (0 from a window that is
// no report list). kMsgListSelectCell (wParam row, lParam column, from 1)
// makes WM_GETTEXT answer that cell's text and returns its progress value
// + 1 (0 for a cell that does not exist).
constexpr UINT kMsgListRowCount = 0xBF05;
constexpr UINT kMsgListSelectCell = 0xBF06;
// The tray icon's callback message to its own message window.
constexpr UINT kMsgTrayCallback = 0xBF10;

}  // namespace quavio::forms
