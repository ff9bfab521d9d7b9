// The download-choice module: a small hidden window owned by the main window,
// and the last quality request handed to it, kept as owned copies until the
// download manager decides what to do with it.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>

namespace quavio {

struct QualityRequest {
    std::string video_hash;
    std::string lossless_hash;
    std::string play_hash;
    std::string high_hash;
    std::string copy_hash;
    std::string title;
    int32_t choice = 0;
};

struct DownloadModule {
    HWND window = nullptr;
    QualityRequest last;
    bool has_request = false;
};

// The hidden choice window for `owner`; the same window while it lives.
HWND CreateChoiceWindow(DownloadModule& module, HWND owner);

// Copies the texts (null reads as empty) and keeps them as the last request.
void KeepRequest(DownloadModule& module, const char* video, const char* lossless,
                 const char* play, const char* high, const char* copy, const char* title,
                 int32_t choice);

}  // namespace quavio
