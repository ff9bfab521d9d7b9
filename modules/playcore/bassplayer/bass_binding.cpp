#include "modules/playcore/bassplayer/bass_binding.h"

#include <windows.h>

#include <string>

namespace quavio {

namespace {

// bass.dll stays loaded for the life of the process: the engine's handles
// are process-wide and other modules may hold them.
HMODULE LoadEngine() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    std::wstring folder(path, n);
    size_t slash = folder.find_last_of(L"\\/");
    folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return LoadLibraryW((folder + L"bass.dll").c_str());
}

template <class F>
F Bind(HMODULE m, const char* name) {
    return m ? reinterpret_cast<F>(GetProcAddress(m, name)) : nullptr;
}

class DllBassApi final : public BassApi {
public:
    DllBassApi() {
        HMODULE m = LoadEngine();
#define BIND(fn) fn##_ = Bind<decltype(&::fn)>(m, #fn)
        BIND(BASS_Init); BIND(BASS_Free); BIND(BASS_ChannelPlay); BIND(BASS_ChannelPause);
        BIND(BASS_ChannelStop); BIND(BASS_StreamCreateURL); BIND(BASS_StreamCreateFile);
        BIND(BASS_StreamFree); BIND(BASS_GetCPU); BIND(BASS_ChannelGetLength);
        BIND(BASS_StreamGetFilePosition); BIND(BASS_ChannelGetPosition); BIND(BASS_ChannelSetPosition);
        BIND(BASS_ChannelSetAttribute); BIND(BASS_ChannelGetAttribute); BIND(BASS_SetVolume);
        BIND(BASS_GetVolume); BIND(BASS_ChannelGetData); BIND(BASS_GetDevice); BIND(BASS_GetDeviceInfo);
        BIND(BASS_SetDevice); BIND(BASS_ChannelBytes2Seconds); BIND(BASS_ChannelSeconds2Bytes);
        BIND(BASS_ChannelIsActive); BIND(BASS_RecordInit); BIND(BASS_RecordFree); BIND(BASS_RecordStart);
#undef BIND
    }

#define CALL(fn, fail, ...) return fn##_ ? fn##_(__VA_ARGS__) : (fail)
    int32_t Init(int32_t d, uint32_t f, uint32_t fl, void* w, const void* g) override { CALL(BASS_Init, 0, d, f, fl, w, g); }
    int32_t Free() override { CALL(BASS_Free, 0); }
    int32_t ChannelPlay(uint32_t h, int32_t r) override { CALL(BASS_ChannelPlay, 0, h, r); }
    int32_t ChannelPause(uint32_t h) override { CALL(BASS_ChannelPause, 0, h); }
    int32_t ChannelStop(uint32_t h) override { CALL(BASS_ChannelStop, 0, h); }
    HSTREAM StreamCreateURL(const char* u, uint32_t o, uint32_t f, DOWNLOADPROC* p, void* us) override {
        CALL(BASS_StreamCreateURL, 0, u, o, f, p, us);
    }
    HSTREAM StreamCreateFile(int32_t m, const void* file, uint64_t o, uint64_t l, uint32_t f) override {
        CALL(BASS_StreamCreateFile, 0, m, file, o, l, f);
    }
    int32_t StreamFree(HSTREAM h) override { CALL(BASS_StreamFree, 0, h); }
    float GetCPU() override { CALL(BASS_GetCPU, -1.0f); }
    uint64_t ChannelGetLength(uint32_t h, uint32_t m) override { CALL(BASS_ChannelGetLength, ~0ull, h, m); }
    uint64_t StreamGetFilePosition(HSTREAM h, uint32_t m) override { CALL(BASS_StreamGetFilePosition, ~0ull, h, m); }
    uint64_t ChannelGetPosition(uint32_t h, uint32_t m) override { CALL(BASS_ChannelGetPosition, ~0ull, h, m); }
    int32_t ChannelSetPosition(uint32_t h, uint64_t p, uint32_t m) override { CALL(BASS_ChannelSetPosition, 0, h, p, m); }
    int32_t ChannelSetAttribute(uint32_t h, uint32_t a, float v) override { CALL(BASS_ChannelSetAttribute, 0, h, a, v); }
    int32_t ChannelGetAttribute(uint32_t h, uint32_t a, float* v) override { CALL(BASS_ChannelGetAttribute, 0, h, a, v); }
    int32_t SetVolume(float v) override { CALL(BASS_SetVolume, 0, v); }
    float GetVolume() override { CALL(BASS_GetVolume, -1.0f); }
    uint32_t ChannelGetData(uint32_t h, void* b, uint32_t l) override { CALL(BASS_ChannelGetData, ~0u, h, b, l); }
    uint32_t GetDevice() override { CALL(BASS_GetDevice, ~0u); }
    int32_t GetDeviceInfo(uint32_t d, BASS_DEVICEINFO* i) override { CALL(BASS_GetDeviceInfo, 0, d, i); }
    int32_t SetDevice(uint32_t d) override { CALL(BASS_SetDevice, 0, d); }
    double ChannelBytes2Seconds(uint32_t h, uint64_t p) override { CALL(BASS_ChannelBytes2Seconds, -1.0, h, p); }
    uint64_t ChannelSeconds2Bytes(uint32_t h, double p) override { CALL(BASS_ChannelSeconds2Bytes, ~0ull, h, p); }
    uint32_t ChannelIsActive(uint32_t h) override { CALL(BASS_ChannelIsActive, 0, h); }
    int32_t RecordInit(int32_t d) override { CALL(BASS_RecordInit, 0, d); }
    int32_t RecordFree() override { CALL(BASS_RecordFree, 0); }
    HRECORD RecordStart(uint32_t f, uint32_t c, uint32_t fl, RECORDPROC* p, void* u) override {
        CALL(BASS_RecordStart, 0, f, c, fl, p, u);
    }
#undef CALL

private:
#define SLOT(fn) decltype(&::fn) fn##_ = nullptr
    SLOT(BASS_Init); SLOT(BASS_Free); SLOT(BASS_ChannelPlay); SLOT(BASS_ChannelPause); SLOT(BASS_ChannelStop);
    SLOT(BASS_StreamCreateURL); SLOT(BASS_StreamCreateFile); SLOT(BASS_StreamFree); SLOT(BASS_GetCPU);
    SLOT(BASS_ChannelGetLength); SLOT(BASS_StreamGetFilePosition); SLOT(BASS_ChannelGetPosition);
    SLOT(BASS_ChannelSetPosition); SLOT(BASS_ChannelSetAttribute); SLOT(BASS_ChannelGetAttribute);
    SLOT(BASS_SetVolume); SLOT(BASS_GetVolume); SLOT(BASS_ChannelGetData); SLOT(BASS_GetDevice);
    SLOT(BASS_GetDeviceInfo); SLOT(BASS_SetDevice); SLOT(BASS_ChannelBytes2Seconds);
    SLOT(BASS_ChannelSeconds2Bytes); SLOT(BASS_ChannelIsActive); SLOT(BASS_RecordInit);
    SLOT(BASS_RecordFree); SLOT(BASS_RecordStart);
#undef SLOT
};

}  // namespace

std::unique_ptr<BassApi> LoadBassApi() { return std::make_unique<DllBassApi>(); }

}  // namespace quavio
