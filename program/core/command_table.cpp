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

namespace {

class Recorder : public ShellCommands {
public:
    explicit Recorder(RecordedCommand& out) : out_(out) {}
    void RequestPlay(const std::string& title, const std::string& source, const std::string& lyrics,
                     int32_t v5, int32_t v6, int32_t v7) override {
        out_.push_back([=](ShellCommands& s) { s.RequestPlay(title, source, lyrics, v5, v6, v7); });
    }
    void CancelPlay() override {
        out_.push_back([](ShellCommands& s) { s.CancelPlay(); });
    }
    void InsertSong(const std::string& title, const std::string& lyrics, const std::string& source,
                    const std::string& length, const std::string& album, int32_t play) override {
        out_.push_back([=](ShellCommands& s) { s.InsertSong(title, lyrics, source, length, album, play); });
    }
    void SubmitDownload(const std::string& video, const std::string& lossless, const std::string& play,
                        const std::string& high, const std::string& copy, const std::string& title) override {
        out_.push_back([=](ShellCommands& s) { s.SubmitDownload(video, lossless, play, high, copy, title); });
    }
    void OpenLyricsSettings() override {
        out_.push_back([](ShellCommands& s) { s.OpenLyricsSettings(); });
    }
    void ShowLyricsLocked() override {
        out_.push_back([](ShellCommands& s) { s.ShowLyricsLocked(); });
    }
    void SearchFor(const std::string& text) override {
        out_.push_back([=](ShellCommands& s) { s.SearchFor(text); });
    }

private:
    RecordedCommand& out_;
};

}  // namespace

RecordedCommand RecordCommand(int32_t code, const int32_t args[9], const TextReader& read_text) {
    RecordedCommand recorded;
    Recorder recorder(recorded);
    DispatchCommand(recorder, code, args, read_text);
    return recorded;
}

void ReplayCommand(const RecordedCommand& recorded, ShellCommands& shell) {
    for (const auto& step : recorded) step(shell);
}

}  // namespace quavio
