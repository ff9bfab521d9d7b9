#include "common/binder.h"
#include "modules/contract/names.h"
#include "program/shell.h"

namespace quavio {

void SetHotkeysEnabled(Shell& shell, int enable) {
    for (int32_t id : shell.hotkeys.ids)
        if (id > 0) shell.hotkey_service.Unregister(shell.main_window, id);
    if (!enable) return;
    // Registering the configured texts comes with the hotkey settings.
}

void DispatchHotkey(Shell& shell, int32_t id) {
    const int32_t command = shell.hotkey_dispatch.Dispatch(shell.hotkeys, id, shell.clock());
    if (command >= 0) shell.modules.Call(names::kPlaycoreDll, names::kPlayCommand, command);
}

}  // namespace quavio
