// Public interface of our audio engine, bass.dll. The exports keep the BASS
// 2.4 calling layout (__stdcall, same argument order and sizes), so modules
// bind them by name with these signatures. Platform-free: no windows.h, so it
// also builds natively; 32-bit handles and BOOLs are plain integers here.
//
// Output: every stream is delivered as 16-bit stereo PCM at 44,100 Hz, so a
// byte position is frames * 4 and one second is 176,400 bytes.
#pragma once
#include <stdint.h>

#if defined(_WIN32)
#define BASS_CALL __stdcall
#else
#define BASS_CALL
#endif

typedef uint32_t HSTREAM;  // a stream: a channel that decodes a file, memory or URL
typedef uint32_t HRECORD;  // never produced: recording is not available
typedef uint32_t HCHANNEL;

// Device numbers for BASS_Init. -1 is the default sound device; when the
// machine has none, and for device 0, the no-sound device opens: its clock
// advances in real time (or by hand, see the test controls below).
#define BASS_DEVICE_DEFAULT_OUTPUT (-1)
#define BASS_DEVICE_NOSOUND 0

// BASS_DEVICEINFO flags.
#define BASS_DEVICE_ENABLED 1
#define BASS_DEVICE_DEFAULT 2
#define BASS_DEVICE_INIT 4

typedef struct BASS_DEVICEINFO {
    const char* name;    // description (static text owned by the engine)
    const char* driver;  // driver name, may be NULL
    uint32_t flags;      // BASS_DEVICE_ENABLED / _DEFAULT / _INIT
} BASS_DEVICEINFO;

// Position and length modes.
#define BASS_POS_BYTE 0

// BASS_StreamGetFilePosition modes. Results are bytes of the source file;
// (uint64_t)-1 when the mode does not apply to the stream.
#define BASS_FILEPOS_CURRENT 0    // read position in the source
#define BASS_FILEPOS_DOWNLOAD 1   // URL streams: bytes downloaded
#define BASS_FILEPOS_END 2        // size of the source; URL without length: -1 until done
#define BASS_FILEPOS_START 3      // offset of the first audio byte (after tags)
#define BASS_FILEPOS_CONNECTED 4  // URL streams: 1 while still downloading, else 0; files: -1
#define BASS_FILEPOS_BUFFER 5     // URL streams: downloaded bytes not yet read; files: -1

// BASS_ChannelIsActive results.
#define BASS_ACTIVE_STOPPED 0
#define BASS_ACTIVE_PLAYING 1
#define BASS_ACTIVE_STALLED 2  // playing, but waiting for downloaded data
#define BASS_ACTIVE_PAUSED 3

// Channel attributes.
#define BASS_ATTRIB_VOL 2  // 0.0 (silent) to 1.0 (full); stored exactly as given

// BASS_ChannelGetData length flags. Without a flag, length is a byte count
// and the call copies that many bytes of the 16-bit PCM last heard (returns
// the bytes copied). With an FFT flag the buffer receives N/2 floats: the
// Hann-windowed magnitudes of the last N samples heard (stereo mixed to
// mono), bin k at k * 44100 / N Hz; the result is the byte count of those
// samples. BASS_DATA_AVAILABLE returns how many bytes of heard PCM are kept
// (at most 8192 frames). A stopped channel gives -1; a paused one keeps its
// last data. The volume attribute does not change this data.
#define BASS_DATA_AVAILABLE 0
#define BASS_DATA_FFT256 0x80000000u   // 128 floats
#define BASS_DATA_FFT512 0x80000001u   // 256 floats
#define BASS_DATA_FFT1024 0x80000002u  // 512 floats
#define BASS_DATA_FFT2048 0x80000003u  // 1024 floats
#define BASS_DATA_FFT4096 0x80000004u  // 2048 floats

// Callback types of the BASS 2.4 interface.
typedef int32_t(BASS_CALL RECORDPROC)(HRECORD handle, const void* buffer, uint32_t length, void* user);
typedef void(BASS_CALL DOWNLOADPROC)(const void* buffer, uint32_t length, void* user);

// Failure values: functions returning BOOL give 0, handles 0, 64-bit
// positions (uint64_t)-1, BASS_ChannelGetData (uint32_t)-1, BASS_GetDevice
// (uint32_t)-1, floats a negative value (-1). Every call with a stale or
// unknown handle fails; every call after BASS_Free fails until BASS_Init.

#ifdef __cplusplus
extern "C" {
#endif

// Signatures of the exports (bind by name; the DLL has no import library).
// Device.
int32_t BASS_CALL BASS_Init(int32_t device, uint32_t freq, uint32_t flags, void* win, const void* dsguid);
int32_t BASS_CALL BASS_Free(void);  // frees every stream
uint32_t BASS_CALL BASS_GetDevice(void);
int32_t BASS_CALL BASS_SetDevice(uint32_t device);
int32_t BASS_CALL BASS_GetDeviceInfo(uint32_t device, BASS_DEVICEINFO* info);  // devices 0 (no sound), 1.. (waveOut)
int32_t BASS_CALL BASS_SetVolume(float volume);  // master volume 0..1
float BASS_CALL BASS_GetVolume(void);
float BASS_CALL BASS_GetCPU(void);  // percent of the time the engine's thread spends on playback

// Recording: always fails (no recording device is offered).
int32_t BASS_CALL BASS_RecordInit(int32_t device);
int32_t BASS_CALL BASS_RecordFree(void);
HRECORD BASS_CALL BASS_RecordStart(uint32_t freq, uint32_t chans, uint32_t flags, RECORDPROC* proc, void* user);

// Streams, decoded by FFmpeg and recognised by content: MP3 (MPEG audio
// layers I-III), AAC and ALAC in MP4, ADTS AAC, AC-3, E-AC-3, FLAC (native,
// Ogg, MP4), Monkey's Audio, Vorbis, Opus, WMA, WAV/RF64 and AIFF; anything
// else gives 0. Encoder delay and padding are removed (gapless).
// file: mem = 0, a NUL-terminated GBK path (code page 936); mem != 0, the
// address of the bytes, which must stay valid until BASS_StreamFree.
// offset: where the data starts in the file; length: bytes to use (0 = to the end).
// flags: 0.
HSTREAM BASS_CALL BASS_StreamCreateFile(int32_t mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
// http:// and https:// addresses; offset is sent as the Range start. Returns
// once the first frames are decoded (0 on failure or a non-audio reply); the
// rest downloads on the engine's thread. proc and user are not used.
HSTREAM BASS_CALL BASS_StreamCreateURL(const char* url, uint32_t offset, uint32_t flags, DOWNLOADPROC* proc, void* user);
int32_t BASS_CALL BASS_StreamFree(HSTREAM handle);
uint64_t BASS_CALL BASS_StreamGetFilePosition(HSTREAM handle, uint32_t mode);

// Channels.
// restart != 0: from the start; else resumes where it paused or stopped (a
// stream that reached its end stays there and stops again).
int32_t BASS_CALL BASS_ChannelPlay(uint32_t handle, int32_t restart);
int32_t BASS_CALL BASS_ChannelPause(uint32_t handle);  // 0 when not playing
int32_t BASS_CALL BASS_ChannelStop(uint32_t handle);  // position is kept; Play resumes from it
uint32_t BASS_CALL BASS_ChannelIsActive(uint32_t handle);
// Files: exact. Downloads: the container's own statement (an estimate for
// some) until the download ends; then exact. -1 while unknown.
uint64_t BASS_CALL BASS_ChannelGetLength(uint32_t handle, uint32_t mode);
uint64_t BASS_CALL BASS_ChannelGetPosition(uint32_t handle, uint32_t mode);
int32_t BASS_CALL BASS_ChannelSetPosition(uint32_t handle, uint64_t pos, uint32_t mode);  // >= length or negative: 0
int32_t BASS_CALL BASS_ChannelSetAttribute(uint32_t handle, uint32_t attrib, float value);
int32_t BASS_CALL BASS_ChannelGetAttribute(uint32_t handle, uint32_t attrib, float* value);
double BASS_CALL BASS_ChannelBytes2Seconds(uint32_t handle, uint64_t pos);
uint64_t BASS_CALL BASS_ChannelSeconds2Bytes(uint32_t handle, double pos);
uint32_t BASS_CALL BASS_ChannelGetData(uint32_t handle, void* buffer, uint32_t length);

// Test controls (not part of the BASS interface). They make the no-sound
// device's clock manual, so tests advance playback without sleeping:
//   BASS_TestManualClock(1);   // from now on the clock only moves by hand
//   BASS_Init(0, 44100, 0, 0, 0);  // or -1 on a machine without sound
//   ... BASS_ChannelPlay(h, 0);
//   BASS_TestStepClock(1000);  // every playing channel consumes one second
// BASS_TestManualClock(on): process-wide, survives BASS_Free/BASS_Init;
// 0 returns to real time. Always returns 1.
// BASS_TestStepClock(ms): advances the no-sound clock by ms milliseconds
// (44.1 frames each, fractions carried to the next step). Before it returns,
// every playing channel on the no-sound device has consumed that audio
// (decoding included): positions move, streams that reach their end stop with
// position = length, a URL stream consumes only what is downloaded (it stalls
// on the rest). Returns 0 when the no-sound device is not the current one or
// the clock is not manual.
int32_t BASS_CALL BASS_TestManualClock(int32_t on);
int32_t BASS_CALL BASS_TestStepClock(uint32_t ms);

#ifdef __cplusplus
}
#endif
