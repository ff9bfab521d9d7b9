// The kit's vector icons, drawn with GDI+ in any size and colour. Buttons,
// caption buttons and report-list cells name them; no bitmaps are shipped.
#pragma once

namespace quavio::forms {

enum class Glyph {
    kNone = 0,
    kPlay,
    kPause,
    kPrevious,
    kNext,
    kStop,
    kVolume,
    kMute,
    kLyrics,        // the character 词 in a rounded frame
    kSearch,
    kSettings,      // gear
    kSkin,          // palette
    kLayout,        // expand / compact
    kClose,
    kMinimise,
    kMenu,          // three lines
    kLock,
    kUnlock,
    kFontLarger,
    kFontSmaller,
    kSlower,
    kFaster,
    kDownload,
    kAdd,
    kFolder,
    kList,
    kCheck,
    kModeSingle,    // play modes: one song, repeat one, in order, shuffle, repeat list
    kModeRepeatOne,
    kModeOrder,
    kModeShuffle,
    kModeRepeatList,
};

}  // namespace quavio::forms
