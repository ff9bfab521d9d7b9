// The main window's fades: the skin host's alpha moves by 1, 2, 3, ... per
// step, re-read before every step, with a message-pumping pause after each
// step that does not finish the fade.
#pragma once

namespace quavio {

// What a fade works on; the window side reads and writes the skin host's
// alpha and pauses while pumping messages, tests record the calls.
class FadeTarget {
public:
    virtual ~FadeTarget() = default;
    virtual int Alpha() = 0;
    virtual void SetAlpha(int alpha) = 0;
    virtual void Pause(int ms) = 0;
};

enum class Fade {
    In,        // up to 255, 10 ms pauses (start-up, tray, 主界面)
    OutClose,  // down to 0, 8 ms pauses (close button)
    OutTray,   // down while above 1, 10 ms pauses (tray click)
};

int FadePauseMs(Fade fade);

// Runs one fade to its end and returns the number of steps taken.
int RunFade(Fade fade, FadeTarget& target);

}  // namespace quavio
