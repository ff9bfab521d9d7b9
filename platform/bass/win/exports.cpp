// bass.dll's exports: each forwards to the one process-wide engine.
#include <windows.h>
#include <mmsystem.h>

#include "platform/bass/bass_api.h"
#include "platform/bass/core/engine.h"
#include "platform/bass/win/event_rest.h"
#include "platform/bass/win/sources.h"
#include "platform/bass/win/wave_output.h"

namespace quavio::bass {
namespace {

// Never destroyed: its thread and downloads may outlive static destruction
// at process exit, and nothing may be joined from DllMain.
Engine& TheEngine() {
    // Built by the first export that gets called, not while the DLL loads. C++ runs a local
    // static's initializer once even when several threads arrive together, so they all get the
    // same engine.
    static Engine* engine = [] {
        // The hooks are how the engine reaches the platform: files, URLs, sound devices and its
        // thread's rest come in as functions.
        Hooks h;
        h.open_file = OpenFileSource;
        h.open_url = OpenUrlSource;
        h.sound_devices = WaveDevices;
        h.open_output = [](uint32_t index) { return OpenWaveOutput(index); };
        h.make_rest = MakeEventRest;
        return new Engine(std::move(h));
    }();
    return *engine;
}

}  // namespace
}  // namespace quavio::bass

using quavio::bass::TheEngine;

extern "C" {

// win and dsguid are accepted but not passed on. They stay in the signature because callers are
// built against this parameter list; removing one would shift or unbalance the arguments on
// conventions that use the stack.
int32_t BASS_CALL BASS_Init(int32_t device, uint32_t freq, uint32_t flags, void* win, const void* dsguid) {
    return TheEngine().Init(device, freq, flags);
}
// The Engine object outlives this call, since TheEngine never replaces its pointer. A later
// BASS_Init reaches the same instance, along with any state it still keeps.
int32_t BASS_CALL BASS_Free(void) { return TheEngine().Free(); }
uint32_t BASS_CALL BASS_GetDevice(void) { return TheEngine().GetDevice(); }
int32_t BASS_CALL BASS_SetDevice(uint32_t device) { return TheEngine().SetDevice(device); }
int32_t BASS_CALL BASS_GetDeviceInfo(uint32_t device, BASS_DEVICEINFO* info) {
    return TheEngine().GetDeviceInfo(device, info);
}
int32_t BASS_CALL BASS_SetVolume(float volume) { return TheEngine().SetVolume(volume); }
float BASS_CALL BASS_GetVolume(void) { return TheEngine().GetVolume(); }
float BASS_CALL BASS_GetCPU(void) { return TheEngine().GetCPU(); }

// Recording is refused for whatever device is asked, without touching the engine. In BASS a zero
// result means failure.
int32_t BASS_CALL BASS_RecordInit(int32_t device) { return 0; }
int32_t BASS_CALL BASS_RecordFree(void) { return 0; }
// 0 is the null handle, so no recording exists and proc is never called.
HRECORD BASS_CALL BASS_RecordStart(uint32_t freq, uint32_t chans, uint32_t flags, RECORDPROC* proc, void* user) {
    return 0;
}

// In BASS, mem tells whether file points to data in memory or to a file name, so the pointer must
// not be read as either at this level.
HSTREAM BASS_CALL BASS_StreamCreateFile(int32_t mem, const void* file, uint64_t offset, uint64_t length,
                                        uint32_t flags) {
    return TheEngine().StreamCreateFile(mem, file, offset, length, flags);
}
// proc and user are dropped here: the engine never sees the callback, so the caller gets no
// download data through it.
HSTREAM BASS_CALL BASS_StreamCreateURL(const char* url, uint32_t offset, uint32_t flags, DOWNLOADPROC* proc,
                                       void* user) {
    return TheEngine().StreamCreateURL(url, offset, flags);
}
int32_t BASS_CALL BASS_StreamFree(HSTREAM handle) { return TheEngine().StreamFree(handle); }
uint64_t BASS_CALL BASS_StreamGetFilePosition(HSTREAM handle, uint32_t mode) {
    return TheEngine().StreamGetFilePosition(handle, mode);
}

int32_t BASS_CALL BASS_ChannelPlay(uint32_t handle, int32_t restart) {
    return TheEngine().ChannelPlay(handle, restart);
}
int32_t BASS_CALL BASS_ChannelPause(uint32_t handle) { return TheEngine().ChannelPause(handle); }
int32_t BASS_CALL BASS_ChannelStop(uint32_t handle) { return TheEngine().ChannelStop(handle); }
uint32_t BASS_CALL BASS_ChannelIsActive(uint32_t handle) { return TheEngine().ChannelIsActive(handle); }
// mode selects the unit in BASS and is forwarded as it came, so any refusal of an unsupported one
// is the engine's to make. The result is 64-bit and must not be narrowed on the way.
uint64_t BASS_CALL BASS_ChannelGetLength(uint32_t handle, uint32_t mode) {
    return TheEngine().ChannelGetLength(handle, mode);
}
uint64_t BASS_CALL BASS_ChannelGetPosition(uint32_t handle, uint32_t mode) {
    return TheEngine().ChannelGetPosition(handle, mode);
}
int32_t BASS_CALL BASS_ChannelSetPosition(uint32_t handle, uint64_t pos, uint32_t mode) {
    return TheEngine().ChannelSetPosition(handle, pos, mode);
}
int32_t BASS_CALL BASS_ChannelSetAttribute(uint32_t handle, uint32_t attrib, float value) {
    return TheEngine().ChannelSetAttribute(handle, attrib, value);
}
int32_t BASS_CALL BASS_ChannelGetAttribute(uint32_t handle, uint32_t attrib, float* value) {
    return TheEngine().ChannelGetAttribute(handle, attrib, value);
}
// BASS counts positions in bytes of sample data. For 16-bit stereo at 44,100 Hz a frame takes 4
// bytes, so 176,400 bytes last one second.
double BASS_CALL BASS_ChannelBytes2Seconds(uint32_t handle, uint64_t pos) {
    return TheEngine().ChannelBytes2Seconds(handle, pos);
}
uint64_t BASS_CALL BASS_ChannelSeconds2Bytes(uint32_t handle, double pos) {
    return TheEngine().ChannelSeconds2Bytes(handle, pos);
}
// In BASS, length can carry flag bits, such as a request for FFT data, instead of a plain byte
// count. Clamping or checking it as a size here would break those requests.
uint32_t BASS_CALL BASS_ChannelGetData(uint32_t handle, void* buffer, uint32_t length) {
    return TheEngine().ChannelGetData(handle, buffer, length);
}

int32_t BASS_CALL BASS_TestManualClock(int32_t on) { return TheEngine().TestManualClock(on); }
int32_t BASS_CALL BASS_TestStepClock(uint32_t ms) { return TheEngine().TestStepClock(ms); }

}  // extern "C"
