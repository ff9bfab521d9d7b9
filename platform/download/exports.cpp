// download.dll exports. Texts are copied on entry (a null text reads as
// empty); no C++ exception leaves an export.
#include <windows.h>
#include <stdint.h>

#include "platform/download/download_module.h"

namespace {

std::string Copy(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

extern "C" {

int32_t __stdcall DownloadChoiceInit(HWND main_window) {
    try {
        return static_cast<int32_t>(reinterpret_cast<intptr_t>(quavio::download::Module().Init(main_window)));
    } catch (...) {
        return 0;
    }
}

// The seventh argument is always 1 from the program; nothing depends on it.
int32_t __stdcall DownloadSubmitQuality(const char* video, const char* lossless, const char* play,
                                        const char* high, const char* copy, const char* title, int32_t) {
    try {
        quavio::download::QualityRequest r{Copy(video), Copy(lossless), Copy(play), Copy(high), Copy(copy),
                                           Copy(title)};
        quavio::download::Module().Submit(r);
        return 1;
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
