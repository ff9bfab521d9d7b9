// A host program for the Playcore runs that end the process or need a window
// of their own. Each mode writes what it saw to host_result.txt beside it.
//   close       volume down three times, mute, forward code 8 with no command
//               callback, then close the bar: the process should end with 0
//   restore     start again: the volume read back, mute and unmute, then
//               show or hide the lyrics once
//   unreadable  commands 8 and 9 with an unreadable callback address
//   exhaust     a play request with a title Playcore cannot copy once the
//               address space is nearly used up: the module's run-time error
//               message, then the process ends
//   show compact|wide  a main window with the bar playing a song, until closed
#include <windows.h>

#include <stdlib.h>

#include <new>
#include <string>
#include <vector>

#include "tests/integration/playcore/harness.h"
#include "tests/integration/playcore/host_window.h"

using namespace quavio::playcore::itest;

namespace {

std::string g_result;

void Note(const std::string& line) {
    g_result += line + "\r\n";
    WriteFileText(Folder() + "\\host_result.txt", g_result);
}

std::string Percent(float v) { return std::to_string(static_cast<int>(v * 100.0f + 0.5f)); }

int Show(bool compact) {
    HostWindow host;
    int width = compact ? 280 : 941, height = compact ? 667 : 650;
    if (!host.Create(L"PlaycoreHost", 60, 60, width, height)) return 2;
    Playcore playcore;
    HWND bar = playcore.Init(host.main, host.skin, 0, 597, 941, 53, nullptr, nullptr);
    if (compact) playcore.Mode(280, 70);
    else playcore.Mode(941, 53);
    std::string song = Folder() + "\\tone12.mp3";
    int32_t s = playcore.Play("晴天 - 周杰伦", song);
    Note("stream " + std::to_string(s));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == host.main && msg.message == WM_CLOSE) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    SendMessageA(bar, WM_CLOSE, 0, 0);
    return 4;  // not reached: closing the bar ends the process
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    DeleteFileA((Folder() + "\\host_result.txt").c_str());
    if (mode == "show") return Show(argc > 2 && std::string(argv[2]) == "compact");

    HostWindow host;
    if (!host.Create(L"PlaycoreHost", 40, 40, 941, 650)) return 2;
    Playcore playcore;
    Engine engine;
    const void* unreadable = reinterpret_cast<const void*>(0x10);
    bool odd = mode == "unreadable";
    HWND bar = playcore.Init(host.main, host.skin, 0, 597, 941, 53, odd ? unreadable : nullptr,
                             odd ? unreadable : nullptr);
    Note(std::string("bar ") + (bar ? "yes" : "no"));
    playcore.Mode(941, 53);
    std::string song = Folder() + "\\tone3.mp3";

    if (mode == "close") {
        int32_t s = playcore.Play("歌", song);
        for (int i = 0; i < 3; ++i) playcore.Command(13);
        Note("before mute " + Percent(engine.Volume(s)));
        playcore.Command(12);
        playcore.Command(8);
        Note("closing");
        SendMessageA(bar, WM_CLOSE, 0, 0);
        Note("still running");
        return 3;
    }
    if (mode == "restore") {
        int32_t s = playcore.Play("歌", song);
        Note("volume " + Percent(engine.Volume(s)));
        playcore.Command(12);
        playcore.Command(12);
        Note("unmuted " + Percent(engine.Volume(s)));
        playcore.Command(7);  // shows or hides the lyrics by the button's state
        return 5;
    }
    if (mode == "exhaust") {
        std::string title;
        for (size_t size = 900u << 20; size >= (64u << 20) && title.empty(); size -= 32u << 20) {
            try {
                title.assign(size, 'x');
            } catch (const std::bad_alloc&) {
            }
        }
        std::vector<void*> blocks;
        for (size_t block = 64u << 20; block >= (1u << 20); block /= 2)
            while (void* p = malloc(block)) blocks.push_back(p);
        // Room for small allocations, far too little for a copy of the title.
        for (int i = 0; i < 8 && !blocks.empty(); ++i) {
            free(blocks.back());
            blocks.pop_back();
        }
        Note("title " + std::to_string(title.size() >> 20) + " MB");
        int32_t r = playcore.Play(title, song);
        Note("returned " + std::to_string(r));
        return 7;
    }
    if (mode == "unreadable") {
        playcore.Command(8);
        playcore.Command(9);
        Note("returned");
        return 6;
    }
    return 2;
}
