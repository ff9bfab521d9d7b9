// Message boxes behind a seam, so tests need no person.
// Order of answers: an installed handler (this module), else the log that
// QUAVIO_MESSAGE_BOX_LOG names (common/message_box.h), else the real box.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace quavio::forms {

struct MessageBoxRequest {
    HWND owner;
    std::string text;     // GBK
    std::string caption;  // GBK
    UINT type;            // MB_* flags
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Returns the button id (IDOK, IDYES, ...).
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption = "",
                   UINT type = MB_OK);
// Installs (or, with an empty handler, removes) this module's handler.
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace quavio::forms
