#include "modules/menuhook/module.h"

#include <utility>

#include "common/callthunk.h"
#include "common/threads.h"

namespace quavio::menuhook {

namespace {

LRESULT CALLBACK HookProcA(HWND w, UINT m, WPARAM wp, LPARAM lp) { return Module().OnMessage(false, w, m, wp, lp); }
LRESULT CALLBACK HookProcW(HWND w, UINT m, WPARAM wp, LPARAM lp) { return Module().OnMessage(true, w, m, wp, lp); }

WNDPROC OurProc(bool unicode) { return unicode ? HookProcW : HookProcA; }

WNDPROC CurrentProc(HWND window, bool unicode) {
    return reinterpret_cast<WNDPROC>(unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                             : GetWindowLongPtrA(window, GWLP_WNDPROC));
}

// A command's thread keeps this module loaded, so the host may free the
// module while a callback still runs. Never waited for.
void StartCommand(const Command& command) {
    const void* proc = reinterpret_cast<const void*>(static_cast<uintptr_t>(command.callback));
    if (!IsReadablePtr(proc)) return;
    const int32_t parameter = static_cast<int32_t>(command.parameter);
    StartModuleThread([proc, parameter] { CallStdcall(proc, &parameter, 1); });
}

}  // namespace

int32_t MenuhookModule::Hook(HWND window) {
    if (!IsWindow(window)) return 0;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return 0;
    // Keep the window's character set, so its own texts reach it unchanged.
    const bool unicode = IsWindowUnicode(window) != FALSE;
    std::lock_guard<std::mutex> hold(lock_);
    if (windows_.count(window)) return 1;
    const LONG_PTR ours = reinterpret_cast<LONG_PTR>(OurProc(unicode));
    SetLastError(0);
    const LONG_PTR previous =
        unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, ours) : SetWindowLongPtrA(window, GWLP_WNDPROC, ours);
    if (previous == 0 && GetLastError() != 0) return 0;
    windows_[window] = Hooked{reinterpret_cast<WNDPROC>(previous), unicode};
    return 1;
}

uint32_t MenuhookModule::Add(MenuItemRecord item, int32_t list_number) {
    std::lock_guard<std::mutex> hold(lock_);
    const uint32_t id = commands_.Issue(Command{item.callback, item.value});
    items_.Append(std::move(item), list_number);
    return id;
}

void MenuhookModule::Restore(HWND window, const Hooked& hooked) {
    // Someone who subclassed after us still calls us: leave the chain alone.
    if (CurrentProc(window, hooked.unicode) != OurProc(hooked.unicode)) return;
    const LONG_PTR previous = reinterpret_cast<LONG_PTR>(hooked.previous);
    if (hooked.unicode) SetWindowLongPtrW(window, GWLP_WNDPROC, previous);
    else SetWindowLongPtrA(window, GWLP_WNDPROC, previous);
}

void MenuhookModule::UnhookAll() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (const auto& [window, hooked] : windows_)
            if (IsWindow(window)) Restore(window, hooked);
        windows_.clear();
    }
    for (int i = 0; i < 1000 && in_flight_.load() > 0; ++i) Sleep(1);
}

LRESULT MenuhookModule::OnMessage(bool unicode, HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    struct InFlight {
        std::atomic<int>& count;
        explicit InFlight(std::atomic<int>& c) : count(c) { ++count; }
        ~InFlight() { --count; }
    } in_flight(in_flight_);
    WNDPROC previous = nullptr;
    std::optional<Command> command;
    {
        std::lock_guard<std::mutex> hold(lock_);
        auto it = windows_.find(window);
        if (it != windows_.end()) {
            previous = it->second.previous;
            unicode = it->second.unicode;
            command = commands_.Route(msg, wp, lp);
            if (msg == WM_NCDESTROY) {
                Restore(window, it->second);
                windows_.erase(it);
            }
        }
    }
    if (command) StartCommand(*command);
    if (!previous) return unicode ? DefWindowProcW(window, msg, wp, lp) : DefWindowProcA(window, msg, wp, lp);
    return unicode ? CallWindowProcW(previous, window, msg, wp, lp) : CallWindowProcA(previous, window, msg, wp, lp);
}

MenuhookModule& Module() {
    // Never destroyed: a message may still be inside our procedure on another
    // thread while the module unloads.
    static MenuhookModule* module = new MenuhookModule;
    return *module;
}

}  // namespace quavio::menuhook
