// The module contract: the one definition of what crosses between Quavio.exe
// and its modules. Treat it like an ABI: codes are numbered explicitly and are
// never renumbered or reused. Texts cross as pointers to NUL-terminated GBK
// bytes that stay valid only for the call; the receiver copies what it keeps.
#pragma once
#include <stdint.h>

#if defined(_WIN32)
#define QUAVIO_STDCALL __stdcall
#else
#define QUAVIO_STDCALL
#endif

namespace quavio {

// Command callback: an event code and nine 32-bit arguments, callee pops.
// Arguments a code does not use are 0.
typedef void(QUAVIO_STDCALL* CommandCallback)(int32_t code, int32_t a2, int32_t a3, int32_t a4,
                                               int32_t a5, int32_t a6, int32_t a7, int32_t a8,
                                               int32_t a9, int32_t a10);

// Cursor callback: 1 sets the hand over the main window, anything else the arrow.
// Modules call it on a short thread of their own.
typedef void(QUAVIO_STDCALL* CursorCallback)(int32_t hand);

// Event codes of the command callback.
enum EventCode : int32_t {
    kEventPlayRequest = 2,     // title, source, lyrics address (texts); a5..a7 kept as values
    kEventDownload = 7,        // video, lossless, copy, high-quality, play hash, title (texts)
    kEventLyricsSettings = 8,  // none: open settings on the lyrics page
    kEventLyricsLocked = 9,    // none: show the lyrics as locked
    kEventSearchText = 11,     // chosen suggestion text: put into the search box and search
    kEventInsertAndPlay = 14,  // title, play hash, lyrics address, length, album (texts)
    kEventInsertOnly = 15,     // the same five texts; insert without playing
};

// Player command codes: the one argument of Playcore's 歌词回调事件.
enum PlayerCommand : int32_t {
    kCmdPrevious = 0,       // play the previous playlist row
    kCmdPlayPause = 1,      // play or pause
    kCmdNext = 2,           // next row by the play mode
    kCmdLyricsHidden = 5,   // lyrics report they were hidden: uncheck the lyrics button
    kCmdLyricsShown = 6,    // lyrics report they were shown: check the lyrics button
    kCmdToggleLyrics = 7,   // as a click on the lyrics button
    kCmdLyricsSettings = 8, // forwarded as event 8
    kCmdLyricsLocked = 9,   // forwarded as event 9
    kCmdToggleLock = 11,    // invert the lock flag and tell Lyricon
    kCmdMute = 12,          // mute or unmute
    kCmdVolumeDown = 13,    // volume slider minus 1
    kCmdVolumeUp = 14,      // volume slider plus 1
    kCmdBack5s = 15,        // seek -5000 ms
    kCmdForward5s = 16,     // seek +5000 ms
};

// Play modes, sent with every next-row request; previous and the start from
// an empty player use kModeSequential. The playlist tells only kModeRandom apart.
enum PlayMode : int32_t {
    kModeRandom = 1,
    kModeSingle = 2,
    kModeListLoop = 3,
    kModeSingleLoop = 4,
    kModeSequential = 5,
};

// Song item: the five texts of a playlist row, in this order.
enum SongField : int32_t {
    kSongTitle = 0,
    kSongLyrics = 1,   // lyrics address or path
    kSongSource = 2,   // local path, http:// address or song hash
    kSongLength = 3,   // length text
    kSongAlbum = 4,
    kSongFieldCount = 5,
};

// Module window record: one window handle per initialised module.
enum ModuleSlot : int32_t {
    kSlotPlaycore = 0,
    kSlotSeeklist = 1,
    kSlotPlaylist = 2,
    kSlotQuickseek = 3,
    kSlotDownload = 4,
    kSlotCount = 5,
};

// Private message: hand-off from a second instance, line-window hover notices,
// Seekdemo's own search start; wParam and lParam differ by use.
constexpr uint32_t kPrivateMessage = 0x8075;

}  // namespace quavio
