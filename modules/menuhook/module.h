// Menuhook's one module object: the hooked windows with their previous
// procedures, the item lists and the command ids issued for the items.
// Exports may come from any thread; the hooked windows' procedures run on
// their own threads.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <atomic>
#include <map>
#include <mutex>

#include "modules/menuhook/core/command_table.h"
#include "modules/menuhook/core/menu_items.h"

namespace quavio::menuhook {

class MenuhookModule {
public:
    // 1 when the window is hooked (also when it already was), 0 otherwise.
    int32_t Hook(HWND window);
    // Records the item; the command id issued for it, 0 when none is left.
    uint32_t Add(MenuItemRecord item, int32_t list_number);
    // Gives every window whose procedure is still ours its own back, then
    // waits (bounded) for messages already inside our procedure to leave it,
    // since the module's code goes away right after.
    void UnhookAll();

    // The hooked windows' procedure: starts our commands, passes everything on.
    LRESULT OnMessage(bool unicode, HWND window, UINT msg, WPARAM wp, LPARAM lp);

private:
    struct Hooked {
        WNDPROC previous = nullptr;
        bool unicode = false;
    };
    static void Restore(HWND window, const Hooked& hooked);

    std::mutex lock_;
    std::atomic<int> in_flight_{0};
    std::map<HWND, Hooked> windows_;
    MenuItemLists items_;
    CommandTable commands_;
};

MenuhookModule& Module();

}  // namespace quavio::menuhook
