// The module command callback's table: which event code does what, and in
// which order its texts go on. Platform-free: texts are read through a
// function the caller provides (on Windows, a copy from the GBK pointer).
#pragma once
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

namespace quavio {

// The effects the command codes have; the program implements them over the
// module exports and its windows, tests record them.
class ShellCommands {
public:
    virtual ~ShellCommands() = default;
    // Code 2: play on the play worker, superseding any running request.
    virtual void RequestPlay(const std::string& title, const std::string& source,
                             const std::string& lyrics, int32_t v5, int32_t v6, int32_t v7) = 0;
    // Codes 14 and 15 supersede a running play request first.
    virtual void CancelPlay() = 0;
    virtual void InsertSong(const std::string& title, const std::string& lyrics,
                            const std::string& source, const std::string& length,
                            const std::string& album, int32_t play) = 0;
    // Code 7, arguments as 下载接口_提交音质 takes them.
    virtual void SubmitDownload(const std::string& video, const std::string& lossless,
                                const std::string& play, const std::string& high,
                                const std::string& copy, const std::string& title) = 0;
    virtual void OpenLyricsSettings() = 0;
    virtual void ShowLyricsLocked() = 0;
    virtual void SearchFor(const std::string& text) = 0;
};

using TextReader = std::function<std::string(int32_t)>;

// Runs one command: `args` are the nine arguments after the code. Unknown
// codes do nothing. Every text is copied before anything is called.
void DispatchCommand(ShellCommands& shell, int32_t code, const int32_t args[9],
                     const TextReader& read_text);

// The effects of one command, with owned copies of its texts, to be run
// later on another thread (the caller's texts may be gone by then). Empty
// for an unknown code.
using RecordedCommand = std::vector<std::function<void(ShellCommands&)>>;
RecordedCommand RecordCommand(int32_t code, const int32_t args[9], const TextReader& read_text);
void ReplayCommand(const RecordedCommand& recorded, ShellCommands& shell);

}  // namespace quavio
