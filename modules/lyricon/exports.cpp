// Lyricon.dll exports: texts copied on entry (null reads as ""), work done
// by the host window on its own thread, nothing thrown across the boundary.
#include <windows.h>
#include <stdint.h>

#include <string>

#include "common/config.h"
#include "common/config_keys.h"
#include "modules/lyricon/module.h"

using quavio::lyricon::LyricsHost;
using quavio::lyricon::Module;
using quavio::lyricon::SongInfo;

namespace {

std::string Text(const char* p) { return p ? std::string(p) : std::string(); }

template <class F>
void Guard(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

// The host, when Lyricon_初始化 has made it.
LyricsHost* Host() { return Module().host.get(); }

}  // namespace

extern "C" {

HWND __stdcall LyrInit(HWND /*owner*/, const void* callback) {
    HWND result = nullptr;
    Guard([&] {
        auto& m = Module();
        if (!m.host) {
            quavio::lyricon::LumenModuleInit();
            auto host = std::make_unique<LyricsHost>(m.lines);
            if (!host->Create()) return;
            m.host = std::move(host);
        }
        m.host->SetCallback(callback);
        result = m.host->hwnd();
    });
    return result;
}

void __stdcall LyrShow(int32_t visible) {
    Guard([&] {
        if (LyricsHost* h = Host()) h->RunOnHostThread([&] { h->ShowLyrics(visible); });
    });
}

int32_t __stdcall LyrPlayState(int32_t playing) {
    int32_t result = 0;
    Guard([&] {
        if (LyricsHost* h = Host()) {
            h->RunOnHostThread([&] { h->PlayState(playing); });
            result = 1;
        }
    });
    return result;
}

void __stdcall LyrParse(const char* path, const char* title, const char* hash, const char* duration) {
    std::string p = Text(path);
    SongInfo song{Text(title), Text(hash), Text(duration)};
    Guard([&] {
        if (LyricsHost* h = Host()) h->LoadSong(p, song);
    });
}

void __stdcall LyrSet(int32_t position, int32_t resync) {
    Guard([&] {
        if (LyricsHost* h = Host()) h->RunOnHostThread([&] { h->SetPosition(position, resync == 1); });
    });
}

void __stdcall LyrColours() {
    Guard([&] {
        if (LyricsHost* h = Host()) h->RunOnHostThread([&] { h->ApplyColours(); });
    });
}

void __stdcall LyrFont() {
    Guard([&] {
        if (LyricsHost* h = Host()) h->RunOnHostThread([&] { h->ApplyFont(nullptr, false); });
    });
}

void __stdcall LyrLock(int32_t lock) {
    Guard([&] {
        if (LyricsHost* h = Host()) h->RunOnHostThread([&] { h->Lock(lock); });
        else quavio::WriteLyricsInt(quavio::cfg::kLocked, lock != 0 ? 1 : 0);
    });
}

}  // extern "C"
