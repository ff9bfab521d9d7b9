// Stand-ins for the modules the settings window calls; each call is logged.
#include <stdint.h>

#include <string>

#include "tests/fakes/modules/fake_kit.h"

extern "C" {

int32_t __stdcall LyrSetFont() {
    fake::Log("Lyricon Lyricon_设置字体");
    return 0;
}

int32_t __stdcall LyrSetColours() {
    fake::Log("Lyricon Lyricon_设置歌词颜色");
    return 0;
}

int32_t __stdcall SeekAlpha(int32_t alpha) {
    fake::Log("Seeklist 接口_置列表透明度(" + fake::Int(alpha) + ")");
    return 0;
}

int32_t __stdcall ListAlpha(int32_t alpha) {
    fake::Log("播放列表 播放列表_透明度(" + fake::Int(alpha) + ")");
    return 0;
}

}
