/*
 * Sends the kit's message boxes to the handler stored in KitState, or to ShowMessageBoxOrLog when
 * none is set, and returns the result of whichever ran.
 */
#include "platform/forms/message_box.h"

#include "common/message_box.h"
#include "platform/forms/src/kit.h"

namespace quavio::forms {

void SetMessageBoxHandler(MessageBoxHandler handler) { Kit().message_box = std::move(handler); }

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    MessageBoxRequest request{owner, text, caption, type};
    if (Kit().message_box) return Kit().message_box(request);
    return ShowMessageBoxOrLog(owner, text, caption, type);
}

}  // namespace quavio::forms
