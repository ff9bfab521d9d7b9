/*
 * Builds the JSON texts that the fake server is loaded with. Songs() makes numbered songs,
 * SearchReply() joins them through SongJson() into a search answer, and SuggestReply() makes the
 * grouped suggestion answer. These insert their texts unescaped, so a caller must pass text that
 * is already valid inside a JSON string. Route() then wraps a finished reply as one string value,
 * and only there does JsonString() escape it.
 */
#include "tests/integration/search/replies.h"

#include <stdio.h>

namespace quavio::search::itest {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string SongJson(const FakeSong& s) {
    auto url = [&](const char* kind) {
        // The slashes stay escaped in the JSON: kind sq and hash jayH1 give
        // http:\/\/m.test\/sq_jayH1.mp3.
        return s.hash.empty() ? std::string() : "http:\\/\\/m.test\\/" + std::string(kind) + "_" + s.hash + ".mp3";
    };
    // A vector keeps the keys in this order. FL, CP and VD before the hash let a test see which
    // address field a text came from.
    std::vector<std::pair<std::string, std::string>> kv = {
        {"SongId", "1" + s.hash},
        {"SongName", s.name},
        {"SubTitle", ""},
        {"Artist", s.artist},
        {"ArtistSubTitle", ""},
        {"AlbumId", "77"},
        {"Album", s.album},
        {"AlbumSubTitle", ""},
        {"AlbumArtist", s.artist},
        {"CollectName", ""},
        {"Length", s.length},
        {"Size", "4000000"},
        {"BitRate", s.bit_rate},
        {"FlacUrl", s.hash.empty() ? "" : "http:\\/\\/m.test\\/f_FL" + s.hash + ".flac"},
        {"AacUrl", ""},
        {"SqUrl", url("sq")},
        {"HqUrl", ""},
        {"LqUrl", url("lq")},
        {"ListenUrl", url("ls")},
        {"CopyUrl", s.hash.empty() ? "" : "c_CP" + s.hash + ".mp3"},
        {"PicUrl", ""},
        {"LrcUrl", s.lyrics},
        {"KlokLrc", ""},
        {"MvId", ""},
        {"MvUrl", ""},
        {"VideoUrl", s.hash.empty() ? "" : "v_VD" + s.hash + ".mp4"},
        {"Language", u8"国语"},
        {"Company", ""},
        {"Year", "2003"},
        {"Disc", "1"},
        {"TrackNum", "1"},
        {"Type", "0"},
    };
    std::string out = "{";
    // Every value is written as a string, numbers included.
    for (size_t i = 0; i < kv.size(); ++i) out += (i ? ",\"" : "\"") + kv[i].first + "\":\"" + kv[i].second + "\"";
    return out + "}";
}

std::string SearchReply(const std::vector<FakeSong>& songs) {
    std::string out = "{\"status\":1,\"total\":" + std::to_string(songs.size()) + ",\"data\":[";
    for (size_t i = 0; i < songs.size(); ++i) out += (i ? "," : "") + SongJson(songs[i]);
    return out + "]}";
}

std::vector<FakeSong> Songs(const std::string& prefix, int n) {
    std::vector<FakeSong> out;
    for (int i = 1; i <= n; ++i) {
        FakeSong s;
        s.artist = u8"歌手" + prefix;
        s.name = prefix + std::to_string(i);
        s.album = u8"专辑" + prefix;
        s.hash = prefix + "H" + std::to_string(i);
        out.push_back(s);
    }
    return out;
}

std::string Route(const std::string& path, const std::string& body, const std::string& extra) {
    return "{\"path\":" + JsonString(path) + ",\"body\":" + JsonString(body) + (extra.empty() ? "" : "," + extra) +
           "}";
}

std::string SuggestReply(const std::vector<std::string>& songs, const std::vector<std::string>& mvs,
                         const std::vector<std::string>& albums) {
    // An empty items list still yields a group with an empty RecordDatas. Counts run 11, 22, 33
    // under the key given for the group.
    auto group = [](const std::string& label, const std::vector<std::string>& items, const std::string& count_key) {
        std::string out = "{\"LableName\":\"" + label + "\",\"RecordDatas\":[";
        for (size_t i = 0; i < items.size(); ++i)
            out += (i ? "," : "") + std::string("{\"HintInfo\":\"") + items[i] + "\",\"" + count_key +
                   "\":" + std::to_string((i + 1) * 11) + ",\"IsRadio\":0}";
        return out + "]}";
    };
    return "{\"status\":1,\"error_code\":0,\"data\":[" + group("", songs, "Hot") + "," + group("MV", mvs, "MvCount") +
           "," + group(u8"专辑", albums, "AlbumCount") + "]}";
}

}  // namespace quavio::search::itest
