// download.dll exports.
#include "platform/download/download_choice.h"

namespace {

quavio::DownloadModule g_module;

}  // namespace

extern "C" {

int32_t __stdcall DownloadChoiceInit(HWND main_window) {
    return static_cast<int32_t>(
        reinterpret_cast<intptr_t>(quavio::CreateChoiceWindow(g_module, main_window)));
}

int32_t __stdcall DownloadSubmitQuality(const char* video, const char* lossless, const char* play,
                                        const char* high, const char* copy, const char* title,
                                        int32_t choice) {
    quavio::KeepRequest(g_module, video, lossless, play, high, copy, title, choice);
    return 1;
}

}  // extern "C"
