// Fake 播放列表.dll: logs every call.
#include "tests/fakes/modules/fake_kit.h"

using namespace fake;

extern "C" {

// The list is a child of the skin window, at the given position and size. Unlike the Playcore bar,
// closing it destroys only the window.
int32_t __stdcall ListInit(HWND host, HWND skin, int32_t x, int32_t y, int32_t w, int32_t h,
                           void* command) {
    Log("播放列表 播放列表_初始化(" + Window(host) + ", " + Window(skin) + ", " + Int(x) + ", " +
        Int(y) + ", " + Int(w) + ", " + Int(h) + ", " + Callback(command) + ")");
    SetCommandCallback(command);
    HWND list = CreateFakeWindow({"FakePlaylist", skin, true, {x, y, w, h}, false});
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(list));
}

// Lyrics come before source, matching InsertSong. No row is kept, so the result is 1 however many
// songs were inserted.
int32_t __stdcall ListInsert(const char* title, const char* lyrics, const char* source,
                             const char* length, const char* album, int32_t play) {
    Log("播放列表 播放列表_插入表项(" + Text(title) + ", " + Text(lyrics) + ", " + Text(source) +
        ", " + Text(length) + ", " + Text(album) + ", " + Int(play) + ")");
    return 1;
}

// Returns the row it was given without checking that such a row exists.
int32_t __stdcall ListPlayRow(int32_t row, int32_t mode) {
    Log("播放列表 播放列表_表项被双击(" + Int(row) + ", " + Int(mode) + ")");
    return row;
}

int32_t __stdcall ListAlpha(int32_t alpha) {
    Log("播放列表 播放列表_透明度(" + Int(alpha) + ")");
    return 0;
}

}  // extern "C"
