// The busy picture shown while a search runs: a ring of dots whose bright
// dot turns. Drawn by the kit's canvas.
#pragma once
#include <windows.h>

#include "platform/forms/timer.h"
#include "platform/forms/window.h"

namespace quavio::search::demo {

class BusyRing : public forms::Control {
public:
    bool Create(HWND parent, const forms::Rect& r);
    // Shows the ring and turns it; Stop hides it.
    void Start();
    void Stop();

protected:
    void Paint(HDC dc, const RECT& client) override;

private:
    forms::Timer timer_;
    int phase_ = 0;
};

}  // namespace quavio::search::demo
