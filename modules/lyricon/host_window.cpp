#include "modules/lyricon/host_window.h"

#include "common/config.h"
#include "common/config_keys.h"
#include "common/threads.h"
#include "modules/contract/contract.h"
#include "modules/lyricon/lyrics_client.h"
#include "modules/lyricon/settings.h"

namespace quavio::lyricon {
namespace {

constexpr int kHostWidth = 1000;
constexpr int kHostHeight = 127;
constexpr int kLineWidth = 800;
constexpr int kLineHeight = 40;
constexpr int kHoverCheckMs = 500;
constexpr int kFontStep = 5;
// Sweep steps come at most this often, 25 a second, as smooth as video: each
// step costs a push to the screen, the dearest thing the lyrics do (the sweep
// follows the clock, so it still ends in time).
constexpr int kSweepStepFloorMs = 40;
constexpr UINT kRunMessage = WM_APP + 0x30;
constexpr UINT kLoadedMessage = WM_APP + 0x32;
constexpr UINT kBeginMessage = WM_APP + 0x33;

std::string IdlePromptFromConfig() { return IdlePrompt(ReadConfigText(cfg::kVersion, "1", "")); }

int StepInterval(int asked_ms) { return asked_ms <= 0 ? 0 : asked_ms < kSweepStepFloorMs ? kSweepStepFloorMs : asked_ms; }

// A saved position is used only when some part of the window lies on a
// monitor; otherwise the lyrics could never be reached.
bool OnSomeMonitor(int left, int top, int width, int height) {
    RECT r{left, top, left + width, top + height};
    return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}

}  // namespace

// A worker's lyrics for one song, posted to the host window.
struct LyricsHost::Loaded {
    uint32_t generation = 0;
    SongInfo song;
    LineTable table;
    bool file_missing = false;
};

namespace {

}  // namespace

LyricsHost::LyricsHost(LumenLineWindow (&lines)[2]) : lines_(lines), sweep_(*this) {}

LyricsHost::~LyricsHost() = default;

bool LyricsHost::OnHostThread() const { return GetCurrentThreadId() == thread_id_; }

void LyricsHost::RunOnHostThread(const std::function<void()>& fn) {
    if (OnHostThread() || !form_.IsCreated()) {
        fn();
        return;
    }
    SendMessageA(form_.hwnd(), kRunMessage, 0, reinterpret_cast<LPARAM>(&fn));
}

bool LyricsHost::Create() {
    thread_id_ = GetCurrentThreadId();
    const int default_left = (GetSystemMetrics(SM_CXSCREEN) - kHostWidth) / 2;
    const int default_top = GetSystemMetrics(SM_CYSCREEN) - kHostHeight - 50;
    int left = ReadLyricsInt(cfg::kLyricsLeft, default_left);
    int top = ReadLyricsInt(cfg::kLyricsTop, default_top);
    if (!OnSomeMonitor(left, top, kHostWidth, kHostHeight)) {
        left = default_left;
        top = default_top;
    }
    forms::FormSpec spec;
    spec.caption = "Lyricon";
    spec.bounds = {left, top, kHostWidth, kHostHeight};
    spec.tool_window = true;
    spec.topmost = true;
    if (!form_.Create(spec)) return false;
    form_.on_message = [this](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        switch (msg) {
        case kRunMessage: (*reinterpret_cast<const std::function<void()>*>(lp))(); return 0;
        case kBeginMessage: {
            std::unique_ptr<Loaded> begin(reinterpret_cast<Loaded*>(lp));
            if (begin->generation == song_generation_.load()) BeginSong(begin->song);
            return 0;
        }
        case kLoadedMessage: {
            std::unique_ptr<Loaded> loaded(reinterpret_cast<Loaded*>(lp));
            Apply(*loaded);
            return 0;
        }
        default: return std::nullopt;
        }
    };
    // 1. The search window, hidden.
    search_.Create([this](const std::string& path, const std::string& title, const std::string& hash,
                          const std::string& duration) { LoadSong(path, SongInfo{title, hash, duration}); });
    // 2. The skin host takes the line windows' hover notices.
    skin_.Create(form_);
    skin_.SetCaptionHeight(0);
    skin_.SetDragAnywhere(true);
    skin_.on_caption_button = [this](int) {
        ShowLyrics(0);
        form_.Hide();
    };
    skin_.on_notify = [this](forms::NotifyKind kind, int32_t value, int32_t extra) {
        if (kind == forms::NotifyKind::kMessage) OnHover(value, extra);
    };
    SetHoverTargets(skin_.hwnd(), form_.hwnd());
    form_.SetCursor(forms::CursorKind::kMove);
    CreateToolbar();
    for (int w = 0; w < 2; ++w) sweep_timer_[w].on_tick = [this, w] { sweep_.Tick(w); };
    hover_timer_.on_tick = [this] { HoverTick(); };
    form_.on_closing = [this] {
        forms::Rect r = form_.ScreenBounds();
        WriteLyricsInt(cfg::kLyricsLeft, r.x);
        WriteLyricsInt(cfg::kLyricsTop, r.y);
        form_.Hide();
        return false;
    };
    form_.Load(false);
    // 3.-4. The line windows follow the host window.
    for (auto& line : lines_) {
        line.Create(form_.hwnd(), kLineWidth, kLineHeight);
        line.SetDragAnywhere(false);
        line.SetNoClose(true);
    }
    form_.on_moved = [this](int x, int y) { PlaceLines(x, y); };
    PlaceLines(left, top);
    // 5.-7. Visibility, start texts, font and colours.
    ShowLyrics(ReadLyricsInt(cfg::kVisible, cfg::kVisibleDefault) == 1 ? 1 : 0);
    ShowIdle(IdleAtStart(IdlePromptFromConfig()));
    ApplyFont(nullptr, true);
    ApplyColours();
    return true;
}

void LyricsHost::CreateToolbar() {
    HWND bar = skin_.hwnd();
    struct Spec {
        forms::ImageButton* button;
        forms::Rect r;
        forms::Glyph glyph;
        std::function<void()> click;
    };
    const Spec specs[] = {
        {&menu_, {256, 8, 27, 21}, forms::Glyph::kSearch, [this] { search_.Open(song_); }},
        {&previous_, {322, 5, 30, 30}, forms::Glyph::kPrevious, [this] { Report(kCmdPrevious); }},
        {&play_, {352, 2, 35, 35}, forms::Glyph::kPlay, [this] { Report(kCmdPlayPause); }},
        {&next_, {387, 5, 30, 30}, forms::Glyph::kNext, [this] { Report(kCmdNext); }},
        {&larger_, {432, 8, 27, 21}, forms::Glyph::kFontLarger, [this] { FontStep(kFontStep); }},
        {&smaller_, {464, 8, 27, 21}, forms::Glyph::kFontSmaller, [this] { FontStep(-kFontStep); }},
        {&settings_, {520, 8, 27, 21}, forms::Glyph::kSettings, [this] { Report(kCmdLyricsSettings); }},
        {&slower_, {560, 8, 27, 21}, forms::Glyph::kSlower, [this] { sweep_.Shift(kTimingStepMs); }},
        {&faster_, {600, 8, 27, 21}, forms::Glyph::kFaster, [this] { sweep_.Shift(-kTimingStepMs); }},
        {&lock_, {640, 8, 27, 21}, forms::Glyph::kLock, [this] { Lock(1); }},
        {&close_, {704, 0, 28, 27}, forms::Glyph::kClose, [this] {
             ShowLyrics(0);
             form_.Hide();
         }},
    };
    for (const Spec& s : specs) {
        s.button->Create(bar, s.r, s.glyph);
        s.button->on_click = s.click;
        forms::CursorKind over = s.button == &close_ ? forms::CursorKind::kArrow : forms::CursorKind::kHand;
        s.button->on_mouse_enter = [this, over] { form_.SetCursor(over); };
        s.button->on_mouse_leave = [this] { form_.SetCursor(forms::CursorKind::kMove); };
    }
    play_.SetGlyph(forms::Glyph::kPlay, forms::Glyph::kPause);
    play_.SetProminent(true);
}

void LyricsHost::PlaceLines(int x, int y) {
    // Line 0 stands under the play button; line 1 right below line 0.
    lines_[0].Move(x, y + 37);
    lines_[1].Move(x + 200, y + 37 + lines_[0].height());
}

void LyricsHost::FitLines() {
    for (auto& line : lines_) line.Resize(kLineWidth, line.FittingHeight(kLineHeight));
    forms::Rect r = form_.ScreenBounds();
    PlaceLines(r.x, r.y);
}

void LyricsHost::Report(int32_t code) {
    if (callback_ && IsReadablePtr(callback_)) CallSubPtr(callback_, code);
}

void LyricsHost::ShowLyrics(int32_t visible) {
    if (!lines_[0].IsAlive()) return;
    if (visible == 0) {
        lines_[0].Hide();
        lines_[1].Hide();
        form_.Hide();
        hover_timer_.Stop();
        RunTimers(false);
        Report(kCmdLyricsHidden);
    } else {
        lines_[0].Show();
        lines_[1].Show();
        RunTimers(true);
        Report(kCmdLyricsShown);
    }
    WriteLyricsInt(cfg::kVisible, visible != 0 ? 1 : 0);
}

void LyricsHost::Lock(int32_t lock) {
    if (lock != 0) {
        form_.Hide();
        hover_timer_.Stop();
        WriteLyricsInt(cfg::kLocked, 1);
        Report(kCmdLyricsLocked);
    } else {
        ShowToolbar();
        WriteLyricsInt(cfg::kLocked, 0);
    }
}

void LyricsHost::PlayState(int32_t playing) {
    play_.SetChecked(playing != 0);
    if (playing == 0) sweep_.Pause();
    else sweep_.Resume();
}

void LyricsHost::ApplyFont(const int* size, bool render_and_store) {
    LineFont f = FontFromConfig(size);
    for (auto& line : lines_) {
        line.SetFont(f.name, f.size, f.bold, f.italic, f.underline);
        if (render_and_store) line.Render();
    }
    FitLines();
    if (render_and_store) WriteLyricsInt(cfg::kFontSize, f.size);
}

void LyricsHost::FontStep(int delta) {
    int size = ReadLyricsInt(cfg::kFontSize, cfg::kFontSizeDefault) + delta;
    ApplyFont(&size, true);
}

void LyricsHost::ApplyColours() {
    LineStyle n = NormalStyleFromConfig(), h = HighlightStyleFromConfig();
    for (auto& line : lines_) {
        line.SetNormalStyle(n.colour1, n.colour2, n.outline, n.fill_mode);
        line.SetHighlightStyle(h.colour1, h.colour2, h.outline, h.fill_mode);
        line.Render();
    }
}

void LyricsHost::SetPosition(int32_t position, bool resync) { sweep_.SetPosition(position, resync); }

void LyricsHost::LoadSong(const std::string& path, const SongInfo& song) {
    const uint32_t generation = ++song_generation_;
    HWND window = form_.hwnd();
    if (OnHostThread()) {
        BeginSong(song);
    } else {
        auto begin = std::make_unique<Loaded>();
        begin->generation = generation;
        begin->song = song;
        if (PostMessageA(window, kBeginMessage, 0, reinterpret_cast<LPARAM>(begin.get()))) begin.release();
    }
    const std::atomic<uint32_t>* current = &song_generation_;  // the host lives as long as the process
    StartThread([path, song, generation, window, current] {
        auto loaded = std::make_unique<Loaded>();
        loaded->generation = generation;
        loaded->song = song;
        std::string text;
        loaded->file_missing = !ReadLyricsFile(path, &text);
        if (loaded->file_missing && current->load() == generation) {
            text = FetchFirstLyrics(song.hash, song.title, song.duration);
            // Short answers are usually "no lyrics" notes; an empty one never
            // replaces a stored file.
            if (text.size() >= kAutoSaveMinBytes) SaveLyricsFile(LyricsFileFor(song.title), text);
        }
        if (current->load() != generation) return;  // a newer song came meanwhile
        loaded->table = ParseLyrics(text);
        if (PostMessageA(window, kLoadedMessage, 0, reinterpret_cast<LPARAM>(loaded.get()))) loaded.release();
    });
}

void LyricsHost::BeginSong(const SongInfo& song) {
    sweep_.Load({});
    search_.NewSong(song);
    song_ = song;
    ShowIdle(IdleAfterLoad(0, IdlePromptFromConfig(), ""));
}

void LyricsHost::Apply(const Loaded& loaded) {
    // Only the current song's lyrics are ever shown.
    if (loaded.generation != song_generation_.load()) return;
    sweep_.Load(loaded.table);
    if (loaded.file_missing) search_.ClearResults();
    ShowIdle(IdleAfterLoad(sweep_.table().size(), IdlePromptFromConfig(), sweep_.TextOf(0)));
}

void LyricsHost::ShowIdle(const IdleDisplay& d) {
    for (int w = 0; w < 2; ++w)
        if (!d.keep[w]) lines_[w].SetText(d.text[w], d.percent[w]);
}

void LyricsHost::ShowToolbar() {
    // Shown without taking the focus from the window the user works in.
    ShowWindow(form_.hwnd(), SW_SHOWNA);
    // The lines stay over the toolbar that they cover.
    for (auto& line : lines_) line.SetTopmost(true);
}

void LyricsHost::OnHover(int32_t value, int32_t extra) {
    if (value != 0 || extra != 1) return;
    if (ReadLyricsInt(cfg::kLocked, cfg::kLockedDefault) != 0) return;
    ShowToolbar();
    hover_timer_.SetInterval(kHoverCheckMs);
}

void LyricsHost::HoverTick() {
    POINT p{};
    GetCursorPos(&p);
    forms::Rect r = form_.ScreenBounds();
    bool inside = p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    if (!inside) {
        form_.Hide();
        hover_timer_.Stop();
    }
}

void LyricsHost::ShowLine(int window, const std::string& text, int percent) {
    lines_[window & 1].SetText(text, percent);
}

void LyricsHost::SetTimer(int timer, int interval_ms) {
    sweep_interval_[timer & 1] = interval_ms;
    // Hidden lines need no sweep steps: the clock-driven sweep catches up
    // when they are shown again.
    sweep_timer_[timer & 1].SetInterval(shown_ ? StepInterval(interval_ms) : 0);
}

void LyricsHost::RunTimers(bool run) {
    shown_ = run;
    for (int w = 0; w < 2; ++w) sweep_timer_[w].SetInterval(run ? StepInterval(sweep_interval_[w]) : 0);
}

int64_t LyricsHost::NowMs() { return int64_t(GetTickCount64()); }

}  // namespace quavio::lyricon
