/*
 * Lets one thread sleep until a timeout or until another thread wakes it.
 */
#include "platform/bass/win/event_rest.h"

#include <windows.h>

#include <cmath>

#include "common/win_handle.h"

namespace quavio::bass {

namespace {

class EventRest final : public Rest {
public:
    // Auto-reset and initially unsignalled: a Wake that comes before Wait is remembered, and
    // several in a row release only one Wait.
    EventRest() : event_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
    void Wait(double ms) override {
        // Rounding up keeps 0.2 ms from becoming a zero timeout that returns at once.
        DWORD timeout = ms < 0 ? INFINITE : static_cast<DWORD>(std::ceil(ms));
        if (event_)
            WaitForSingleObject(event_.get(), timeout);
        else
            Sleep(timeout == INFINITE ? 100 : timeout);  // no event: poll rather than never wake
    }
    void Wake() override {
        if (event_) SetEvent(event_.get());
    }

private:
    ScopedHandle event_;
};

}  // namespace

std::unique_ptr<Rest> MakeEventRest() { return std::make_unique<EventRest>(); }

}  // namespace quavio::bass
