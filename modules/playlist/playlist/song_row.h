// A playlist row as the list shows it, and the song item as inserters give it.
#pragma once
#include <string>

namespace quavio::playlist {

struct SongRow {
    std::string title;
    std::string lyrics;   // lyrics address or path
    std::string address;  // the play source; identifies the song
};

struct SongItem {
    std::string title;
    std::string lyrics;
    std::string address;
    std::string length;
    std::string album;
};

}  // namespace quavio::playlist
