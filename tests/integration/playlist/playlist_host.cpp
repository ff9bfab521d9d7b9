// A small host for 播放列表.dll, run as a child process by the tests:
//   playlist_host open            initialise the playlist (a failed open
//                                 ends the process inside the module)
//   playlist_host insert <first>  initialise, then insert songs first,
//                                 first + 1, ... and print each number once
//                                 its insert has returned
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "common/binder.h"
#include "modules/contract/names.h"

namespace n = quavio::names;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string mode = argv[1];
    quavio::Binder b;
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 600, nullptr, nullptr,
                                nullptr, nullptr);
    HWND skin = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 600, host, nullptr, nullptr,
                                nullptr);
    int32_t window = b.Call(n::kPlaylistDll, n::kListInit, host, skin, 1, 60, 280, 530, 0);
    if (mode == "open") return window != 0 ? 7 : 8;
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
