// The player bar window: the kit's controls laid out in the compact or wide
// layout, the progress timer, and the view that playback control drives.
// Every event goes to the handlers in BarEvents; the bar holds no playback
// logic of its own.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>

#include "modules/playcore/core/layout.h"
#include "modules/playcore/core/ports.h"
#include "platform/forms/button.h"
#include "platform/forms/form.h"
#include "platform/forms/group_box.h"
#include "platform/forms/label.h"
#include "platform/forms/slider.h"
#include "platform/forms/timer.h"

namespace quavio::playcore {

struct BarEvents {
    std::function<void()> created;  // runs inside Load, before the bar shows
    std::function<void()> previous, play_pause, next, lyrics, mute, progress_press, tick;
    std::function<void(int32_t)> progress_release, volume_change;
    std::function<void(bool hand)> cursor;  // the mouse entered (true) or left an action control
    std::function<void()> closing;          // does not return when it ends the process
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> message;
};

class PlayerBar : public BarView {
public:
    explicit PlayerBar(BarEvents events);
    ~PlayerBar() override;

    // Creates the window and its controls, then runs the created event.
    bool Create();
    HWND hwnd() const { return form_.hwnd(); }
    // Makes the bar a child of the host window at (x, y) with this size.
    void EmbedInto(HWND host, int x, int y, int width, int height);
    // New size: group box and window, then the layout for the width.
    void Layout(HWND host, int x, int y, int width, int height);

    // BarView
    void SetTitle(const std::string& title) override;
    void SetTimeText(const std::string& text) override;
    void SetProgress(int32_t thousandths) override;
    int32_t Volume() override;
    void SetVolume(int32_t volume) override;
    bool PlayChecked() override;
    void SetPlayChecked(bool on) override;
    bool MuteChecked() override;
    void SetMuteChecked(bool on) override;
    bool LyricsChecked() override;
    void SetLyricsChecked(bool on) override;
    bool ModeChecked(int32_t mode) override;
    void SetTimer(int32_t interval_ms) override;

private:
    void CreateControls();
    void CheckMode(int index);
    void Hover(forms::Window& control);

    BarEvents events_;
    forms::Form form_;
    forms::GroupBox group_;
    forms::ImageButton previous_, play_, next_, lyrics_, mute_;
    forms::Label title_, time_;
    forms::Slider progress_, volume_;
    // The five play-mode buttons, one group: 单曲播放, 单曲循环, 顺序播放, 随机播放, 列表循环.
    forms::ImageButton modes_[5];
    forms::Timer timer_;
};

}  // namespace quavio::playcore
