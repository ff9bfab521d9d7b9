// The busy picture shown while a search runs: a ring of dots whose bright
// dot turns. Drawn by the kit's canvas; each module gives its own look.
#pragma once
#include <windows.h>

#include "platform/forms/timer.h"
#include "platform/forms/window.h"

namespace quavio::search {

struct BusyLook {
    int dots;
    int step_ms;
    float radius;   // of the ring, as a share of half the shorter side
    float dot;      // a dot's size as a share of the ring's radius (at least 3 px)
    float head;     // how much larger the bright dot is
    int fade;       // alpha a dot loses per step behind the bright one
    int faintest;   // alpha it never falls below
};

class BusyRing : public forms::Control {
public:
    explicit BusyRing(const BusyLook& look) : look_(look) {}

    bool Create(HWND parent, const forms::Rect& r);
    // Shows the ring and turns it; Stop hides it.
    void Start();
    void Stop();

protected:
    void Paint(HDC dc, const RECT& client) override;

private:
    const BusyLook look_;
    forms::Timer timer_;
    int phase_ = 0;
};

}  // namespace quavio::search
