#include "modules/playcore/module.h"

#include "modules/playcore/bassplayer/bass_binding.h"
#include "platform/forms/message_box.h"

namespace quavio::playcore {

namespace {

// Calls from other threads are carried out on the bar's thread.
constexpr UINT kMsgPlay = WM_APP + 0x201;     // lParam: PlayRequest*; result: play result
constexpr UINT kMsgMode = WM_APP + 0x202;     // wParam: width, lParam: height
constexpr UINT kMsgCommand = WM_APP + 0x203;  // wParam: player command code
constexpr UINT kMsgOpened = WM_APP + 0x204;   // wParam: generation, lParam: stream (from the opener)
// How long a caller on another thread waits for the bar's answer to a play
// request; the bar's part never waits on the network.
constexpr UINT kPlaySendMs = 5000;

PlaycoreModule* g_module = nullptr;

}  // namespace

struct PlaycoreModule::PlayRequest {
    std::string title, source, lyrics, hash;
};

[[noreturn]] void FailAndExit(int32_t number, const std::string& text) {
    forms::ShowMessageBox(nullptr, RunTimeErrorText(number, text), "", MB_OK);
    ExitProcess(0);
}

PlaycoreModule& Module() {
    if (!g_module) g_module = new PlaycoreModule();
    return *g_module;
}

void DestroyModule() {
    delete g_module;
    g_module = nullptr;
}

PlaycoreModule::PlaycoreModule()
    : api_(LoadBassApi()),
      player_(*api_),
      engine_(player_),
      lyrics_(modules_),
      playlist_(modules_),
      opener_(api_, kMsgOpened),
      bar_(Events()),
      playback_(Ports{engine_, lyrics_, playlist_, opener_, files_, settings_, callbacks_, bar_}) {}

PlaycoreModule::~PlaycoreModule() = default;

BarEvents PlaycoreModule::Events() {
    auto guarded = [](std::function<void()> f) { return [f] { Guard(f); }; };
    BarEvents e;
    e.created = guarded([this] { Created(); });
    e.closing = guarded([this] { Closing(); });
    e.previous = guarded([this] { playback_.Previous(); });
    e.play_pause = guarded([this] { playback_.PlayPause(); });
    e.next = guarded([this] { playback_.Next(); });
    e.lyrics = guarded([this] { playback_.ToggleLyrics(); });
    e.mute = guarded([this] { playback_.ToggleMute(); });
    e.progress_press = guarded([this] { playback_.ProgressPressed(); });
    e.tick = guarded([this] { playback_.TimerTick(); });
    e.progress_release = [this](int32_t pos) { Guard([&] { playback_.ProgressReleased(pos); }); };
    e.volume_change = [this](int32_t pos) { Guard([&] { playback_.VolumeChanged(pos); }); };
    e.cursor = [this](bool hand) { Guard([&] { callbacks_.Cursor(hand); }); };
    e.message = [this](UINT msg, WPARAM wp, LPARAM lp) {
        return Guard<std::optional<LRESULT>>(std::nullopt, [&] { return OnMessage(msg, wp, lp); });
    };
    return e;
}

HWND PlaycoreModule::Init(const PlayerHostInfo& info, const void* command_entry) {
    if (bar_thread_) return bar_.hwnd();
    info_ = info;
    callbacks_.SetAddresses(info.command_callback, info.cursor_callback);
    bar_thread_ = GetCurrentThreadId();
    if (!bar_.Create()) {
        bar_thread_ = 0;
        return nullptr;
    }
    opener_.SetTarget(bar_.hwnd());
    lyrics_host_ = lyrics_.Init(bar_.hwnd(), command_entry);
    return bar_.hwnd();
}

void PlaycoreModule::Created() {
    if (!playback_.Start()) {
        forms::ShowMessageBox(nullptr, "Playcorebass初始化失败", "", MB_ICONERROR);
        ExitProcess(0);
    }
    bar_.EmbedInto(info_.skin_host, info_.x, info_.y, info_.width, info_.height);
}

void PlaycoreModule::Closing() {
    playback_.Close();
    SendMessageA(lyrics_host_, WM_CLOSE, 0, 0);
    ExitProcess(0);
}

bool PlaycoreModule::OffBarThread() const { return GetCurrentThreadId() != bar_thread_; }

int32_t PlaycoreModule::Play(std::string title, std::string source, std::string lyrics, std::string hash) {
    if (!bar_thread_) return -1;
    if (OffBarThread()) {
        // The bar owns the copy: a send that times out may still be handled.
        auto* request = new PlayRequest{std::move(title), std::move(source), std::move(lyrics), std::move(hash)};
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(bar_.hwnd(), kMsgPlay, 0, reinterpret_cast<LPARAM>(request),
                                 SMTO_NORMAL | SMTO_ABORTIFHUNG, kPlaySendMs, &result))
            return 0;
        return static_cast<int32_t>(result);
    }
    return playback_.PlaySource(title, source, lyrics, hash);
}

void PlaycoreModule::Mode(int32_t width, int32_t height) {
    if (!bar_thread_) return;
    if (OffBarThread()) {
        SendMessageA(bar_.hwnd(), kMsgMode, static_cast<WPARAM>(width), static_cast<LPARAM>(height));
        return;
    }
    info_.width = width;
    info_.height = height;
    bar_.Layout(info_.skin_host, info_.x, info_.y, width, height);
}

void PlaycoreModule::Command(int32_t code) {
    if (!bar_thread_) return;
    if (OffBarThread()) {
        SendMessageA(bar_.hwnd(), kMsgCommand, static_cast<WPARAM>(code), 0);
        return;
    }
    playback_.Command(code);
}

std::optional<LRESULT> PlaycoreModule::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case kMsgPlay: {
        std::unique_ptr<PlayRequest> r(reinterpret_cast<PlayRequest*>(lp));
        return playback_.PlaySource(r->title, r->source, r->lyrics, r->hash);
    }
    case kMsgOpened:
        playback_.Opened(static_cast<uint32_t>(wp), static_cast<Stream>(lp));
        return 0;
    case kMsgMode:
        Mode(static_cast<int32_t>(wp), static_cast<int32_t>(lp));
        return 0;
    case kMsgCommand:
        playback_.Command(static_cast<int32_t>(wp));
        return 0;
    }
    return std::nullopt;
}

}  // namespace quavio::playcore
