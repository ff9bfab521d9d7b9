#include "platform/forms/timer.h"

#include "platform/forms/src/kit.h"

namespace quavio::forms {

// The kit's state is made first so it outlives every timer.
Timer::Timer() { Kit(); }

Timer::Timer(std::function<void()> tick) : on_tick(std::move(tick)) { Kit(); }

Timer::~Timer() { SetInterval(0); }

void Timer::SetInterval(int milliseconds) {
    KitState& kit = Kit();
    if (id_) {
        KillTimer(nullptr, id_);
        kit.timers.erase(id_);
        id_ = 0;
    }
    interval_ = std::max(0, milliseconds);
    if (interval_ == 0) return;
    id_ = SetTimer(nullptr, 0, UINT(interval_), &Timer::TimerProc);
    if (id_) kit.timers[id_] = this;
    else interval_ = 0;
}

void Timer::Fire() {
    if (on_tick) on_tick();
}

void CALLBACK Timer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    auto& timers = Kit().timers;
    auto it = timers.find(id);
    if (it == timers.end()) {
        KillTimer(nullptr, id);
        return;
    }
    it->second->Fire();
}

}  // namespace quavio::forms
