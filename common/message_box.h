// A message box that tests can read instead of a person: when the variable
// QUAVIO_MESSAGE_BOX_LOG names a file, the box is not shown, its text is
// appended to that file as one GBK line "<type>|<caption>|<text>" and the
// answer is QUAVIO_MESSAGE_BOX_ANSWER (a number, default IDOK, IDYES for
// yes-no boxes); otherwise the real MessageBoxW.
#pragma once
#include <windows.h>

#include <string>

namespace quavio {

// Texts are GBK. Returns the button id (IDOK, IDYES, ...).
int ShowMessageBoxOrLog(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace quavio
