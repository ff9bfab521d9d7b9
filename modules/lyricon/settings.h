// The [歌词] font and colour keys of data\config.ini as the line windows
// take them. Each key is read when it is used; nothing is cached.
#pragma once
#include <stdint.h>

#include <string>

namespace quavio::lyricon {

struct LineFont {
    std::string name;
    int size = 30;
    bool bold = false, italic = false, underline = false;
};

// 字体名称 1 微软雅黑, 2 黑体, 3 宋体, else 楷体; 字体样式 2 bold, 3 italic,
// 4 underline; size from 字体大小1 unless given.
LineFont FontFromConfig(const int* size = nullptr);

struct LineStyle {
    uint32_t colour1 = 0, colour2 = 0;
    int32_t outline = 0;
    int fill_mode = 0;
};
LineStyle NormalStyleFromConfig();
LineStyle HighlightStyleFromConfig();

// 歌词目录 of [窗口] (default program folder + "\lrc"), ending in "\".
std::string LyricsFolder();
// [服务] 歌词服务 without a trailing '/'; empty: no requests at all.
std::string LyricsService();

}  // namespace quavio::lyricon
