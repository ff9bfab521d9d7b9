// Spectra's exports: thin calls into module.cpp.
#include <windows.h>

#include "modules/spectra/module.h"

extern "C" {

// The unnamed text argument is accepted for the caller's sake and dropped; the width travels on as
// text and is parsed in Call.
int32_t __stdcall SpectraCall(HWND window, const char* command, uint32_t channel, const char* /*text*/,
                              int32_t top, const char* width_text) {
    return quavio::spectra::Call(window, command, channel, top, width_text);
}

void __stdcall SpectraStartTimer() { quavio::spectra::StartTimer(); }

void __stdcall SpectraStopTimer() { quavio::spectra::StopTimer(); }

// Only the second and fourth arguments reach the control.
void __stdcall SpectraMove(int32_t, int32_t top, int32_t, int32_t width, int32_t) {
    quavio::spectra::MoveBars(top, width);
}

}  // extern "C"
