#include "program/core/fade.h"

namespace quavio {

int FadePauseMs(Fade fade) { return fade == Fade::OutClose ? 8 : 10; }

int RunFade(Fade fade, FadeTarget& target) {
    const int pause = FadePauseMs(fade);
    int k = 0;
    for (;;) {
        const int alpha = target.Alpha();
        if (fade == Fade::In ? alpha >= 255 : alpha <= (fade == Fade::OutTray ? 1 : 0)) return k;
        ++k;
        if (fade == Fade::In) {
            if (alpha + k >= 255) {
                target.SetAlpha(255);
                return k;
            }
            target.SetAlpha(alpha + k);
        } else {
            if (alpha - k <= 0) {
                target.SetAlpha(0);
                return k;
            }
            target.SetAlpha(alpha - k);
        }
        target.Pause(pause);
    }
}

}  // namespace quavio
