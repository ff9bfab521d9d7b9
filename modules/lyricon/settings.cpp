#include "modules/lyricon/settings.h"

#include "common/config.h"
#include "common/config_keys.h"
#include "common/gbk_scan.h"
#include "common/paths.h"

namespace quavio::lyricon {

LineFont FontFromConfig(const int* size) {
    LineFont f;
    switch (ReadLyricsInt(cfg::kFontName, cfg::kFontNameDefault)) {
    case 1: f.name = "微软雅黑"; break;
    case 2: f.name = "黑体"; break;
    case 3: f.name = "宋体"; break;
    default: f.name = "楷体"; break;
    }
    f.size = size ? *size : ReadLyricsInt(cfg::kFontSize, cfg::kFontSizeDefault);
    int style = ReadLyricsInt(cfg::kFontStyle, cfg::kFontStyleDefault);
    f.bold = style == 2;
    f.italic = style == 3;
    f.underline = style == 4;
    return f;
}

namespace {
LineStyle StyleOf(const char* c1, int d1, const char* c2, int d2, const char* outline, int d3, const char* mode,
                  int d4) {
    LineStyle s;
    s.colour1 = uint32_t(ReadLyricsInt(c1, d1));
    s.colour2 = uint32_t(ReadLyricsInt(c2, d2));
    s.outline = ReadLyricsInt(outline, d3);
    s.fill_mode = ReadLyricsInt(mode, d4) - 1;
    return s;
}
}  // namespace

LineStyle NormalStyleFromConfig() {
    return StyleOf(cfg::kTextColour1, cfg::kTextColour1Default, cfg::kTextColour2, cfg::kTextColour2Default,
                   cfg::kTextOutline, cfg::kTextOutlineDefault, cfg::kTextGradient, cfg::kTextGradientDefault);
}

LineStyle HighlightStyleFromConfig() {
    return StyleOf(cfg::kHighColour1, cfg::kHighColour1Default, cfg::kHighColour2, cfg::kHighColour2Default,
                   cfg::kHighOutline, cfg::kHighOutlineDefault, cfg::kHighGradient, cfg::kHighGradientDefault);
}

std::string LyricsFolder() {
    std::string folder =
        ReadConfigText(cfg::kWindow, cfg::kLyricsDir, (DataRoot() + cfg::kLyricsDirTail).c_str());
    if (folder.empty() || LastByteOutsideDbcs(folder, '\\') != folder.size() - 1) folder += "\\";
    return folder;
}

std::string LyricsService() {
    std::string base = ReadConfigText(cfg::kServices, cfg::kLyricsService, "");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace quavio::lyricon
