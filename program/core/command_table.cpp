#include "program/core/command_table.h"

#include "modules/contract/contract.h"

namespace quavio {

void DispatchCommand(ShellCommands& shell, int32_t code, const int32_t args[9],
                     const TextReader& read_text) {
    // args[0] is the callback's second argument.
    auto text = [&](int argument) { return read_text(args[argument - 2]); };
    switch (code) {
    case kEventPlayRequest:
        shell.RequestPlay(text(2), text(3), text(4), args[3], args[4], args[5]);
        break;
    case kEventDownload: {
        // Arrives as video, lossless, copy, high, play, title; the play and
        // copy hashes go on crosswise.
        std::string video = text(2), lossless = text(3), copy = text(4), high = text(5),
                    play = text(6), title = text(7);
        shell.SubmitDownload(video, lossless, play, high, copy, title);
        break;
    }
    case kEventLyricsSettings:
        shell.OpenLyricsSettings();
        break;
    case kEventLyricsLocked:
        shell.ShowLyricsLocked();
        break;
    case kEventSearchText:
        shell.SearchFor(text(2));
        break;
    case kEventInsertAndPlay:
    case kEventInsertOnly: {
        // Arrives as title, play hash, lyrics, length, album; the playlist
        // takes the lyrics address before the song address.
        std::string title = text(2), hash = text(3), lyrics = text(4), length = text(5),
                    album = text(6);
        shell.CancelPlay();
        shell.InsertSong(title, lyrics, hash, length, album, code == kEventInsertAndPlay ? 1 : 0);
        break;
    }
    default:
        break;
    }
}

}  // namespace quavio
