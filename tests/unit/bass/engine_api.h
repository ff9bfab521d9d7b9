// bass.dll bound by name from the test's folder, as the modules bind it.
#pragma once
#include <windows.h>

#include "platform/bass/bass_api.h"

namespace quavio::bass::test {

struct Api {
    HMODULE dll = LoadLibraryA("bass.dll");
#define FN(name) decltype(&::name) name = dll ? reinterpret_cast<decltype(&::name)>(GetProcAddress(dll, #name)) : nullptr
    FN(BASS_Init); FN(BASS_Free); FN(BASS_GetDevice); FN(BASS_GetDeviceInfo); FN(BASS_SetDevice);
    FN(BASS_SetVolume); FN(BASS_GetVolume); FN(BASS_GetCPU); FN(BASS_RecordInit); FN(BASS_RecordStart);
    FN(BASS_StreamCreateFile); FN(BASS_StreamCreateURL); FN(BASS_StreamFree); FN(BASS_StreamGetFilePosition);
    FN(BASS_ChannelPlay); FN(BASS_ChannelPause); FN(BASS_ChannelStop); FN(BASS_ChannelIsActive);
    FN(BASS_ChannelGetLength); FN(BASS_ChannelGetPosition); FN(BASS_ChannelSetPosition);
    FN(BASS_ChannelSetAttribute); FN(BASS_ChannelGetAttribute); FN(BASS_ChannelBytes2Seconds);
    FN(BASS_ChannelSeconds2Bytes); FN(BASS_ChannelGetData); FN(BASS_TestManualClock); FN(BASS_TestStepClock);
#undef FN
};

inline Api& Bass() {
    static Api api;
    return api;
}

}  // namespace quavio::bass::test
