#include "modules/playcore/player_bar.h"

#include "common/utilities.h"
#include "modules/contract/contract.h"
#include "modules/playcore/core/playback.h"
#include "platform/forms/colour.h"

namespace quavio::playcore {

namespace {

// Form positions of the controls that keep their place in both layouts.
constexpr forms::Rect kGroupBox{16, 0, 920, 160};
constexpr forms::Rect kLyricsButton{760, 24, 32, 32};
constexpr forms::Rect kMuteButton{813, 19, 20, 18};
constexpr forms::Rect kVolumeSlider{830, 20, 88, 16};
constexpr int kModeTop = 32, kModeWidth = 18, kModeHeight = 14;

struct ModeButton {
    int left;
    int32_t mode;
    forms::Glyph glyph;
};
// 单曲播放, 单曲循环, 顺序播放, 随机播放, 列表循环
constexpr ModeButton kModes[5] = {
    {616, kModeSingle, forms::Glyph::kModeSingle},
    {644, kModeSingleLoop, forms::Glyph::kModeRepeatOne},
    {672, kModeSequential, forms::Glyph::kModeOrder},
    {700, kModeRandom, forms::Glyph::kModeShuffle},
    {728, kModeListLoop, forms::Glyph::kModeRepeatList},
};
constexpr int kRandomIndex = 3;

forms::Rect ToRect(const Box& b) { return forms::Rect{b.left, b.top, b.width, b.height}; }

forms::Font BarFont(const FontSpec& spec) {
    forms::Font f;
    f.name = "微软雅黑";
    f.size = static_cast<float>(spec.size);
    f.bold = spec.bold;
    return f;
}

}  // namespace

PlayerBar::PlayerBar(BarEvents events) : events_(std::move(events)) {
    timer_.on_tick = [this] {
        if (events_.tick) events_.tick();
    };
}

PlayerBar::~PlayerBar() { timer_.Stop(); }

bool PlayerBar::Create() {
    forms::FormSpec spec;
    spec.caption = "Playcore";
    spec.bounds = forms::Rect{0, 0, 941, 53};
    spec.tool_window = true;
    if (!form_.Create(spec)) return false;
    CreateControls();
    form_.on_created = [this] {
        if (events_.created) events_.created();
    };
    form_.on_closing = [this] {
        if (events_.closing) events_.closing();
        return true;
    };
    form_.on_message = [this](UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (events_.message) return events_.message(msg, wp, lp);
        return std::nullopt;
    };
    form_.Load(true);
    return true;
}

void PlayerBar::CreateControls() {
    group_.Create(form_.hwnd(), kGroupBox);
    group_.SetFill(forms::palette::kSurface);
    HWND g = group_.hwnd();

    BarLayout wide = LayoutFor(kWideFromWidth, 53);
    title_.Create(g, ToRect(wide.title), "");
    title_.SetFont(BarFont(wide.title_font));
    time_.Create(g, ToRect(wide.time), kNoTimeText);
    time_.SetFont(BarFont(wide.time_font));
    time_.SetTextColor(forms::ColorrefFromArgb(forms::palette::kTextDim));
    time_.SetAlign(forms::Align::kRight);

    progress_.Create(g, ToRect(wide.progress), 0, 1000);
    // Created after the title and the progress slider, so the compact play
    // disc that overlaps both lies above them (later controls lie above).
    previous_.Create(g, ToRect(wide.previous), forms::Glyph::kPrevious);
    play_.Create(g, ToRect(wide.play), forms::Glyph::kPlay);
    play_.SetGlyph(forms::Glyph::kPlay, forms::Glyph::kPause);
    play_.SetProminent(true);
    next_.Create(g, ToRect(wide.next), forms::Glyph::kNext);
    for (int i = 0; i < 5; ++i) {
        modes_[i].Create(g, forms::Rect{kModes[i].left, kModeTop, kModeWidth, kModeHeight}, kModes[i].glyph);
        modes_[i].on_click = [this, i] { CheckMode(i); };
        Hover(modes_[i]);
    }
    modes_[kRandomIndex].SetChecked(true);

    lyrics_.Create(g, kLyricsButton, forms::Glyph::kLyrics);
    Hover(lyrics_);
    mute_.Create(g, kMuteButton, forms::Glyph::kVolume);
    mute_.SetGlyph(forms::Glyph::kVolume, forms::Glyph::kMute);
    Hover(mute_);
    volume_.Create(g, kVolumeSlider, 0, 100);
    Hover(volume_);

    auto fire = [](const std::function<void()>& f) {
        return [&f] {
            if (f) f();
        };
    };
    previous_.on_click = fire(events_.previous);
    play_.on_click = fire(events_.play_pause);
    next_.on_click = fire(events_.next);
    lyrics_.on_click = fire(events_.lyrics);
    mute_.on_click = fire(events_.mute);
    progress_.on_press = fire(events_.progress_press);
    progress_.on_release = [this] {
        if (events_.progress_release) events_.progress_release(progress_.Position());
    };
    volume_.on_change = [this](int position) {
        if (events_.volume_change) events_.volume_change(position);
    };
}

void PlayerBar::Hover(forms::Window& control) {
    control.on_mouse_enter = [this] {
        form_.SetCursor(forms::CursorKind::kHand);
        if (events_.cursor) events_.cursor(true);
    };
    control.on_mouse_leave = [this] {
        form_.SetCursor(forms::CursorKind::kArrow);
        if (events_.cursor) events_.cursor(false);
    };
}

void PlayerBar::CheckMode(int index) {
    for (int i = 0; i < 5; ++i) modes_[i].SetChecked(i == index);
}

void PlayerBar::EmbedInto(HWND host, int x, int y, int width, int height) {
    if (IsWindow(host)) EmbedAsChild(host, form_.hwnd(), x, y, width, height);
    else form_.Move(x, y, width, height);
    group_.SetPosition(0, 0);
}

void PlayerBar::Layout(HWND host, int x, int y, int width, int height) {
    // The panel moves onto the host, above the bar window that lies there too.
    if (IsWindow(host)) group_.EmbedInto(host, x, y);
    group_.SetSize(width, height);
    form_.SetSize(width, height);

    FormSizes sizes;
    sizes.progress_height = progress_.Height();
    sizes.title_top = title_.Top();
    sizes.title_height = title_.Height();
    sizes.time_width = time_.Width();
    sizes.time_height = time_.Height();
    BarLayout l = LayoutFor(width, height, sizes);
    auto place = [](forms::Window& w, const Box& b) { w.Move(b.left, b.top, b.width, b.height); };
    place(previous_, l.previous);
    place(play_, l.play);
    place(next_, l.next);
    place(progress_, l.progress);
    place(title_, l.title);
    place(time_, l.time);
    title_.SetFont(BarFont(l.title_font));
    time_.SetFont(BarFont(l.time_font));
    group_.Redraw();
}

void PlayerBar::SetTitle(const std::string& title) { title_.SetText(title); }
void PlayerBar::SetTimeText(const std::string& text) { time_.SetText(text); }
void PlayerBar::SetProgress(int32_t thousandths) { progress_.SetPosition(thousandths); }
int32_t PlayerBar::Volume() { return volume_.Position(); }
void PlayerBar::SetVolume(int32_t volume) { volume_.SetPosition(volume); }
bool PlayerBar::PlayChecked() { return play_.IsChecked(); }
void PlayerBar::SetPlayChecked(bool on) { play_.SetChecked(on); }
bool PlayerBar::MuteChecked() { return mute_.IsChecked(); }
void PlayerBar::SetMuteChecked(bool on) { mute_.SetChecked(on); }
bool PlayerBar::LyricsChecked() { return lyrics_.IsChecked(); }
void PlayerBar::SetLyricsChecked(bool on) { lyrics_.SetChecked(on); }

bool PlayerBar::ModeChecked(int32_t mode) {
    for (int i = 0; i < 5; ++i)
        if (kModes[i].mode == mode) return modes_[i].IsChecked();
    return false;
}

void PlayerBar::SetTimer(int32_t interval_ms) { timer_.SetInterval(interval_ms); }

}  // namespace quavio::playcore
