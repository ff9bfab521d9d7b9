// A small host for 播放列表.dll, run as a child process by the tests:
//   playlist_host open            initialise the playlist (a failed open
//                                 ends the process inside the module)
//   playlist_host insert <first>  initialise, then insert songs first,
//                                 first + 1, ... and print each number once
//                                 its insert has returned
//   playlist_host show <seconds>  a visible host with a filled playlist at
//                                 list transparency 160, for a screenshot
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "common/binder.h"
#include "modules/contract/names.h"
#include "platform/forms/form.h"
#include "platform/forms/skin_host.h"

namespace n = quavio::names;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string mode = argv[1];
    quavio::Binder b;
    // A skinned host like the program's main window.
    quavio::forms::Form form;
    quavio::forms::FormSpec spec;
    spec.caption = "Quavio";
    spec.bounds = {20, 20, 282, 600};
    form.Create(spec);
    quavio::forms::SkinHost skin_host;
    skin_host.Create(form);
    skin_host.SetTitle("Quavio");
    form.Load(mode == "show");
    HWND host = form.hwnd();
    HWND skin = skin_host.hwnd();
    int32_t window = b.Call(n::kPlaylistDll, n::kListInit, host, skin, 1, 60, 280, 530, 0);
    if (mode == "open") return window != 0 ? 7 : 8;
    if (mode == "show" && argc >= 3) {
        const char* titles[] = {"七里香", "晴天", "稻香", "夜曲", "青花瓷", "告白气球", "It's My Life",
                                "淺沒之歌", "东风破", "简单爱", "龙卷风", "听妈妈的话"};
        for (const char* t : titles) {
            std::string address = "D:\\音乐\\" + std::string(t) + ".mp3";
            b.Call(n::kPlaylistDll, n::kListInsert, t, "", address.c_str(), "0", "", 0);
        }
        b.Call(n::kPlaylistDll, n::kListAlpha, 160);
        b.Call(n::kPlaylistDll, n::kListPlayRow, 3, 5);
        DWORD end = GetTickCount() + 1000 * atoi(argv[2]);
        MSG m;
        while (GetTickCount() < end) {
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            Sleep(10);
        }
        return 0;
    }
    if (mode == "insert" && argc >= 3) {
        long first = atol(argv[2]);
        for (long i = first;; ++i) {
            std::string title = "歌曲 '" + std::to_string(i) + "' 淺沒";
            std::string address = "D:\\音乐\\淺\\" + std::to_string(i) + ".mp3";
            int32_t r = b.Call(n::kPlaylistDll, n::kListInsert, title.c_str(), "", address.c_str(), "0", "专辑", 0);
            if (r < 0) return 9;
            printf("%ld\n", i);
            fflush(stdout);
        }
    }
    return 2;
}
