// Shows the desktop lyrics as a person sees them while a song plays: the
// toolbar (as on hover) over the two lines, a line half sung. Positions are
// fed every 100 ms like Playcore does. Runs for the given seconds; with
// "search" the search window is opened as well.
#include <windows.h>

#include <stdlib.h>

#include "tests/integration/lyricon/driver.h"

using namespace quavio::lyricon::itest;

int main(int argc, char** argv) {
    int seconds = argc > 1 ? atoi(argv[1]) : 5;
    namespace n = quavio::names;
    DeleteFileA((Here() + "\\data\\config.ini").c_str());
    Ini().WriteText("窗口", "歌词目录", Here() + "\\lrc");
    Ini().WriteText("歌词", "歌词左边", "100");
    Ini().WriteText("歌词", "歌词顶边", "300");
    std::string path = Here() + "\\lrc\\演示.lrc";
    WriteFileText(path, "[ti:演示]\r\n[00:00.50]桌面歌词 逐字高亮\r\n[00:06.00]下一行歌词已经显示\r\n"
                        "[00:12.00]第三行\r\n");
    HWND host = reinterpret_cast<HWND>(intptr_t(Call(n::kLyrInit, 0, &RecordCode)));
    if (!host) return 1;
    Call(n::kLyrParse, path.c_str(), "演示", "", "00:15");
    Call(n::kLyrSet, 0, 1);
    SetCursorPos(500, 330);  // over the toolbar, so the hover check keeps it
    SendMessageA(SkinOf(host), 0x8075, 0, 1);
    // "search": the lyrics search window too, opened from the toolbar.
    if (argc > 2 && std::string(argv[2]) == "search") ClickAt(SkinOf(host), 269, 18);
    DWORD start = GetTickCount();
    while (GetTickCount() - start < DWORD(seconds) * 1000) {
        Call(n::kLyrSet, int32_t(GetTickCount() - start), 0);
        PumpFor(100);
    }
    return 0;
}
