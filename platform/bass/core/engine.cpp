/*
 * Carries out the player calls on numbered channels and runs the thread that moves their playback
 * along. A call looks its channel up under mu_, lets that lock go, then works under the channel's
 * own mu; the two are not held together here. Calls that change what plays end in Nudge, which
 * wakes the worker in Run. The worker then has the output service the channels, or, in a session
 * without sound, keeps the silent clock going for those that play. Under the manual clock frames
 * move through TestStepClock, Advance and Consume instead. Init starts a session and its worker,
 * and Free ends both.
 */
#include "platform/bass/core/engine.h"

#include <string.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>

#include "platform/bass/core/silent_device.h"
#include "platform/bass/core/spectrum.h"

namespace quavio::bass {

namespace {

// All bits set marks failure in the calls that return positions, lengths or byte counts, because 0
// is a valid answer there.
constexpr uint64_t kFail64 = ~0ull;
constexpr uint32_t kFail32 = ~0u;
// Frames per stream read in Consume; it also sizes a stereo buffer on the stack there, so raising
// it costs stack.
constexpr size_t kChunk = 4096;

// Device names handed out through BASS_DEVICEINFO stay valid for the process.
const char* Keep(const std::string& name) {
    static std::mutex mu;
    // A deque leaves its elements in place when it grows at the end. A vector would move the
    // strings, and the pointers already handed out would dangle.
    static std::deque<std::string> names;
    std::lock_guard<std::mutex> lock(mu);
    for (const auto& n : names)
        if (n == name) return n.c_str();
    names.push_back(name);
    return names.back().c_str();
}

// The rest used when the hooks supply none. woken_ remembers a Wake that arrives while nobody
// waits, so the next Wait returns at once; several such wakes count as one.
class ConditionRest final : public Rest {
public:
    void Wait(double ms) override {
        std::unique_lock<std::mutex> lock(mu_);
        // A negative time means no limit. The predicate keeps a spurious wakeup from ending the
        // wait early.
        if (ms < 0)
            cv_.wait(lock, [&] { return woken_; });
        else
            cv_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [&] { return woken_; });
        woken_ = false;
    }
    void Wake() override {
        std::lock_guard<std::mutex> lock(mu_);
        woken_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mu_;
    std::condition_variable cv_;
    bool woken_ = false;
};

bool StartsWithNoCase(const char* s, const char* prefix) {
    for (; *prefix; ++s, ++prefix) {
        char c = *s;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *prefix) return false;
    }
    return true;
}

}  // namespace

// Records frames as heard: they go into the ring that ChannelGetData reads, and pos moves on by n.
// In a ring of 8 with held_next at 6, three frames land in 6, 7 and 0, leaving held_next at 1. The
// caller holds mu.
void Channel::Heard(const int16_t* frames, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        held[held_next * 2] = frames[i * 2];
        held[held_next * 2 + 1] = frames[i * 2 + 1];
        held_next = (held_next + 1) % kHeldFrames;
    }
    held_count = std::min(kHeldFrames, held_count + n);
    pos += n;
}

// Stops the channel at its end. pos is raised to the stream's length when that is known and
// larger, and is left alone when the length is unknown (negative).
void Channel::Ended() {
    run = Run::kStopped;
    stalled = false;
    bool exact = false;
    int64_t len = stream->Length(&exact);
    if (len >= 0 && pos < static_cast<uint64_t>(len)) pos = static_cast<uint64_t>(len);
    shown = pos;
}

// Between reports the position is estimated from the time since the anchor and capped at limit. At
// 48000 frames a second, 10 ms past an anchor at frame 1000 gives 1480. Taking the maximum with
// shown keeps the result from running backwards between moves.
uint64_t Channel::Position(double now_ms) {
    uint64_t p = std::max(pos, shown);
    if (clocked && run == Run::kPlaying && !stalled) {
        double f = (now_ms - anchor_ms) * kOutRate / 1000.0;
        // An anchor still in the future makes f negative, and converting that to an unsigned type
        // would be undefined.
        uint64_t at = anchor_pos + (f > 0 ? static_cast<uint64_t>(f) : 0);
        p = std::max(p, std::min(at, limit));
    }
    shown = p;
    return p;
}

// Sets the channel's own bookkeeping; callers seek the stream themselves. shown must move too, or
// Position would go on reporting the old place after a seek backwards.
void Channel::MoveTo(uint64_t frame) {
    pos = shown = anchor_pos = limit = frame;
    clocked = false;
    carry = 0;
    DropAhead();
}

// The dropped frames have already left the stream, so its position stays ahead of pos until
// someone seeks it. ChannelPlay does that when it resumes a stopped channel.
void Channel::DropAhead() {
    ahead.clear();
    ahead_at = 0;
    ahead_end = false;
}

// now_ms and make_rest get defaults because they are called unchecked later; the other hooks are
// tested where they are used. The steady clock does not jump when the system time is changed.
Engine::Engine(Hooks hooks) : hooks_(std::move(hooks)) {
    if (!hooks_.now_ms)
        hooks_.now_ms = [] {
            using namespace std::chrono;
            return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
        };
    if (!hooks_.make_rest) hooks_.make_rest = [] { return std::make_unique<ConditionRest>(); };
}

// The threads run on this object, so they must be joined before its members go. Free has told the
// current one to stop; it does not join.
Engine::~Engine() {
    Free();
    for (auto& [t, w] : threads_) t.join();
}

// Device 0 is no sound, 1 and up are the listed devices, -1 is the default. With two devices, 2
// opens index 1 and 3 fails; -1 with an empty list gives a session without sound. The hooks called
// here run with mu_ held and must not call back into the engine.
int32_t Engine::Init(int32_t device, uint32_t /*freq*/, uint32_t /*flags*/) {
    std::unique_lock<std::mutex> lock(mu_);
    if (init_) return 0;
    std::vector<std::string> devices = hooks_.sound_devices ? hooks_.sound_devices() : std::vector<std::string>();
    std::unique_ptr<Output> out;
    uint32_t number = 0;
    if (device == -1 && !devices.empty()) {
        number = 1;
    } else if (device > 0) {
        if (static_cast<size_t>(device) > devices.size()) return 0;
        number = static_cast<uint32_t>(device);
    } else if (device < -1) {
        return 0;
    }
    if (number > 0) {
        // The default device follows the system's choice of device.
        uint32_t which = device == -1 ? kDefaultOutput : number - 1;
        out = hooks_.open_output ? hooks_.open_output(which) : nullptr;
        if (!out) {
            if (device != -1) return 0;
            number = 0;  // the default device would not open: play without sound
        }
    }
    output_ = std::move(out);
    // master_ outlives a session, so a volume set earlier carries over to the new output.
    if (output_) output_->SetMasterVolume(master_);
    device_ = number;
    init_ = true;
    // Threads of earlier sessions that have ended are joined here, never in Free.
    for (auto it = threads_.begin(); it != threads_.end();) {
        // done is the last thing Run sets, so this join hardly waits. Threads still winding down
        // stay listed for a later Init or the destructor.
        if (it->second->done) {
            it->first.join();
            it = threads_.erase(it);
        } else {
            ++it;
        }
    }
    worker_ = std::make_shared<Worker>();
    worker_->rest = hooks_.make_rest();
    // The thread owns a share of its Worker, so an old thread keeps seeing its own stop flag after
    // Free and a new Init have replaced worker_.
    threads_.emplace_back(std::thread([this, w = worker_] { Run(w); }), worker_);
    return 1;
}

// Free may run in a DLL's detach at process exit, after the system ended the
// engine's thread wherever it was, perhaps holding a lock for good: there a
// lock is waited for only briefly.
static bool LockBriefly(std::unique_lock<std::mutex>& lock) {
    // Up to 200 tries with a sleep of at least 1 ms after each, so about 0.2 seconds or somewhat
    // more before giving up.
    for (int i = 0; i < 200; ++i) {
        if (lock.try_lock()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Everything is moved out under mu_ and dealt with after it is released. From then on the old
// handles find nothing and Nudge has no worker to wake.
int32_t Engine::Free() {
    std::map<uint32_t, std::shared_ptr<Channel>> gone;
    std::shared_ptr<Output> out;
    std::shared_ptr<Worker> worker;
    {
        std::unique_lock<std::mutex> lock(mu_, std::defer_lock);
        if (!LockBriefly(lock) || !init_) return 0;
        init_ = false;
        worker = std::move(worker_);
        worker->stop = true;
        gone.swap(channels_);
        out = std::move(output_);
    }
    // stop is already set, so the woken thread sees it and leaves its loop.
    worker->rest->Wake();
    for (auto& [h, c] : gone) {
        std::unique_lock<std::mutex> lock(c->mu, std::defer_lock);
        if (LockBriefly(lock)) c->run = Channel::Run::kStopped;
    }
    if (out)
        for (auto& [h, c] : gone) out->Forget(c.get());
    return 1;
}

uint32_t Engine::GetDevice() {
    std::lock_guard<std::mutex> lock(mu_);
    return init_ ? device_ : kFail32;
}

// Does not switch devices: it succeeds when the given device is the one already in use.
int32_t Engine::SetDevice(uint32_t device) {
    std::lock_guard<std::mutex> lock(mu_);
    return init_ && device == device_;
}

int32_t Engine::GetDeviceInfo(uint32_t device, BASS_DEVICEINFO* info) {
    if (!info) return 0;
    std::vector<std::string> devices = hooks_.sound_devices ? hooks_.sound_devices() : std::vector<std::string>();
    std::lock_guard<std::mutex> lock(mu_);
    // Without a session this value matches no listed device, so none is flagged as initialised.
    // After a default device that would not open, device_ is 0 and "No sound" carries the flag.
    uint32_t current = init_ ? device_ : kFail32;
    if (device == 0) {
        info->name = "No sound";
        info->driver = nullptr;
        info->flags = BASS_DEVICE_ENABLED | (current == 0 ? BASS_DEVICE_INIT : 0);
        return 1;
    }
    if (device > devices.size()) return 0;
    info->name = Keep(devices[device - 1]);
    info->driver = nullptr;
    info->flags = BASS_DEVICE_ENABLED | (device == 1 ? BASS_DEVICE_DEFAULT : 0) |
                  (current == device ? BASS_DEVICE_INIT : 0);
    return 1;
}

int32_t Engine::SetVolume(float volume) {
    std::lock_guard<std::mutex> lock(mu_);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!init_ || !(volume >= 0.0f && volume <= 1.0f)) return 0;
    master_ = volume;
    if (output_) output_->SetMasterVolume(volume);
    return 1;
}

float Engine::GetVolume() {
    std::lock_guard<std::mutex> lock(mu_);
    return init_ ? master_ : -1.0f;
}

float Engine::GetCPU() {
    std::lock_guard<std::mutex> lock(mu_);
    return init_ ? cpu_.load() : -1.0f;
}

// The returned share keeps the channel alive if StreamFree removes it meanwhile. silent comes back
// true when there is neither an output nor a manual clock, so the caller has to bring the silent
// clock up to date itself.
std::shared_ptr<Channel> Engine::Find(uint32_t handle, bool* silent) {
    std::lock_guard<std::mutex> lock(mu_);
    if (silent) *silent = !output_ && !manual_;
    auto it = channels_.find(handle);
    return it == channels_.end() ? nullptr : it->second;
}

// Takes mu_, so it must be called without that lock held.
void Engine::Nudge() {
    std::shared_ptr<Worker> w;
    {
        std::lock_guard<std::mutex> lock(mu_);
        w = worker_;
    }
    if (w) w->rest->Wake();
}

HSTREAM Engine::Add(std::shared_ptr<ByteSource> src, std::unique_ptr<PcmStream> stream) {
    auto c = std::make_shared<Channel>();
    c->source = std::move(src);
    c->stream = std::move(stream);
    std::lock_guard<std::mutex> lock(mu_);
    // Checked again because the stream was opened without the lock, and Free may have run in
    // between.
    if (!init_) return 0;
    uint32_t h;
    // 0 means failure to the caller and is not given out. After the counter wraps it restarts at 1
    // and passes over handles still in use.
    do {
        h = next_handle_++;
        if (next_handle_ == 0) next_handle_ = 1;
    } while (h == 0 || channels_.count(h));
    channels_[h] = std::move(c);
    return h;
}

HSTREAM Engine::StreamCreateFile(int32_t mem, const void* file, uint64_t offset, uint64_t length, uint32_t /*flags*/) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (!init_) return 0;
    }
    if (!file) return 0;
    std::shared_ptr<ByteSource> src;
    if (mem) {
        if (length == 0) return 0;
        // For memory, file points at the data itself and offset is not used.
        src = std::make_shared<MemorySource>(static_cast<const uint8_t*>(file), length);
    } else {
        src = hooks_.open_file ? hooks_.open_file(static_cast<const char*>(file), offset, length) : nullptr;
    }
    if (!src) return 0;
    std::unique_ptr<PcmStream> stream = PcmStream::Create(src);
    if (!stream) return 0;
    return Add(std::move(src), std::move(stream));
}

HSTREAM Engine::StreamCreateURL(const char* url, uint32_t offset, uint32_t /*flags*/) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (!init_) return 0;
    }
    if (!url || !(StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"))) return 0;
    std::shared_ptr<ByteSource> src = hooks_.open_url ? hooks_.open_url(url, offset) : nullptr;
    if (!src) return 0;
    // Opening reads the headers and the first frames, waiting for the
    // download as it goes (each wait bounded).
    std::unique_ptr<PcmStream> stream = PcmStream::Create(src);
    if (!stream) return 0;
    return Add(std::move(src), std::move(stream));
}

int32_t Engine::StreamFree(HSTREAM handle) {
    std::shared_ptr<Channel> c;
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = channels_.find(handle);
        if (it == channels_.end()) return 0;
        c = it->second;
        channels_.erase(it);
        if (output_) output_->Forget(c.get());
    }
    std::lock_guard<std::mutex> lock(c->mu);
    // A thread that copied the channel list earlier may still hold this channel; Consume and the
    // silent branch of Run skip it once it is stopped.
    c->run = Channel::Run::kStopped;
    return 1;
}

uint64_t Engine::StreamGetFilePosition(HSTREAM handle, uint32_t mode) {
    auto c = Find(handle);
    if (!c) return kFail64;
    std::lock_guard<std::mutex> lock(c->mu);
    ByteSource& s = *c->source;
    bool net = s.IsNet();
    switch (mode) {
        case BASS_FILEPOS_CURRENT: return c->stream->SourcePosition();
        case BASS_FILEPOS_DOWNLOAD: return net ? s.Available() : kFail64;
        case BASS_FILEPOS_END: {
            int64_t total = s.TotalSize();
            // A download of unknown size gets its end from the bytes that arrived, once it is
            // complete.
            if (total < 0 && s.Complete()) total = static_cast<int64_t>(s.Available());
            return total < 0 ? kFail64 : static_cast<uint64_t>(total);
        }
        case BASS_FILEPOS_START: return c->stream->AudioStart();
        case BASS_FILEPOS_CONNECTED: return net ? (s.Connected() ? 1 : 0) : kFail64;
        case BASS_FILEPOS_BUFFER: {
            if (!net) return kFail64;
            uint64_t have = s.Available(), at = c->stream->SourcePosition();
            // Bytes downloaded but not yet read: 5000 available with the reader at 4200 gives 800.
            // A reader past the available bytes gives 0 instead of an unsigned wrap.
            return have > at ? have - at : 0;
        }
        default: return kFail64;
    }
}

int32_t Engine::ChannelPlay(uint32_t handle, int32_t restart) {
    bool silent = false;
    auto c = Find(handle, &silent);
    if (!c) return 0;
    {
        std::lock_guard<std::mutex> lock(c->mu);
        if (restart) {
            c->stream->Seek(0);
            c->MoveTo(0);
            // Sound from before the restart must not show up in ChannelGetData.
            c->held_count = 0;
            ++c->generation;
        } else if (c->run == Channel::Run::kStopped && c->stream->position() != c->pos) {
            c->stream->Seek(c->pos);  // the output read ahead of what was heard
            c->DropAhead();
        }
        // Playing a channel that already plays, without restart, leaves its silent clock as it is.
        if (silent && (restart || c->run != Channel::Run::kPlaying)) silent::Start(*c, hooks_.now_ms());
        c->run = Channel::Run::kPlaying;
        c->stalled = false;
    }
    Nudge();
    return 1;
}

int32_t Engine::ChannelPause(uint32_t handle) {
    bool silent = false;
    auto c = Find(handle, &silent);
    if (!c) return 0;
    {
        std::lock_guard<std::mutex> lock(c->mu);
        if (c->run != Channel::Run::kPlaying) return 0;
        double now = hooks_.now_ms();
        if (silent) silent::Pause(*c, now);
        if (c->run != Channel::Run::kPlaying) return 0;  // it reached its end just now
        // Called for its effect on shown. It must come before run changes, since Position follows
        // the clock only while the channel is playing.
        c->Position(now);  // held where the listener is
        c->run = Channel::Run::kPaused;
    }
    Nudge();
    return 1;
}

int32_t Engine::ChannelStop(uint32_t handle) {
    bool silent = false;
    auto c = Find(handle, &silent);
    if (!c) return 0;
    {
        std::lock_guard<std::mutex> lock(c->mu);
        double now = hooks_.now_ms();
        if (silent) silent::CatchUp(*c, now);
        if (c->run != Channel::Run::kStopped) {
            // A later play goes on from what was heard, not from what the output had read.
            c->pos = c->Position(now);
            c->clocked = false;
            c->carry = 0;
            c->DropAhead();
            ++c->generation;
        }
        c->run = Channel::Run::kStopped;
        c->stalled = false;
    }
    Nudge();
    return 1;
}

uint32_t Engine::ChannelIsActive(uint32_t handle) {
    bool silent = false;
    auto c = Find(handle, &silent);
    if (!c) return BASS_ACTIVE_STOPPED;
    std::lock_guard<std::mutex> lock(c->mu);
    // Catching up first lets a silent channel that has passed its end report stopped without
    // waiting for the worker.
    if (silent) silent::CatchUp(*c, hooks_.now_ms());
    switch (c->run) {
        case Channel::Run::kPlaying: return c->stalled ? BASS_ACTIVE_STALLED : BASS_ACTIVE_PLAYING;
        case Channel::Run::kPaused: return BASS_ACTIVE_PAUSED;
        default: return BASS_ACTIVE_STOPPED;
    }
}

uint64_t Engine::ChannelGetLength(uint32_t handle, uint32_t mode) {
    auto c = Find(handle);
    if (!c || mode != BASS_POS_BYTE) return kFail64;
    std::lock_guard<std::mutex> lock(c->mu);
    int64_t len = c->stream->Length();
    // Bytes of output PCM, not of the file.
    return len < 0 ? kFail64 : static_cast<uint64_t>(len) * kOutFrameBytes;
}

uint64_t Engine::ChannelGetPosition(uint32_t handle, uint32_t mode) {
    bool silent = false;
    auto c = Find(handle, &silent);
    if (!c || mode != BASS_POS_BYTE) return kFail64;
    std::lock_guard<std::mutex> lock(c->mu);
    double now = hooks_.now_ms();
    if (silent) silent::CatchUp(*c, now);
    return c->Position(now) * kOutFrameBytes;
}

int32_t Engine::ChannelSetPosition(uint32_t handle, uint64_t pos, uint32_t mode) {
    bool silent = false;
    auto c = Find(handle, &silent);
    // The sign test refuses the upper half of the range, which includes the failure value of
    // ChannelGetPosition passed back in.
    if (!c || mode != BASS_POS_BYTE || static_cast<int64_t>(pos) < 0) return 0;
    {
        std::lock_guard<std::mutex> lock(c->mu);
        // Rounds down to a whole frame: at 4 bytes a frame, byte 4103 becomes frame 1025.
        uint64_t frame = pos / kOutFrameBytes;
        if (!c->stream->Seek(frame)) return 0;
        c->MoveTo(frame);
        c->stalled = false;
        ++c->generation;
        if (silent && c->run == Channel::Run::kPlaying) silent::Start(*c, hooks_.now_ms());
    }
    Nudge();
    return 1;
}

int32_t Engine::ChannelSetAttribute(uint32_t handle, uint32_t attrib, float value) {
    auto c = Find(handle);
    if (!c || attrib != BASS_ATTRIB_VOL) return 0;
    std::lock_guard<std::mutex> lock(c->mu);
    c->volume = value;
    return 1;
}

int32_t Engine::ChannelGetAttribute(uint32_t handle, uint32_t attrib, float* value) {
    auto c = Find(handle);
    if (!c || attrib != BASS_ATTRIB_VOL || !value) return 0;
    std::lock_guard<std::mutex> lock(c->mu);
    *value = c->volume;
    return 1;
}

// The output rate and frame size are fixed, so the handle is merely checked to exist. Bytes beyond
// a whole frame are dropped.
double Engine::ChannelBytes2Seconds(uint32_t handle, uint64_t pos) {
    if (!Find(handle)) return -1.0;
    return static_cast<double>(pos / kOutFrameBytes) / kOutRate;
}

uint64_t Engine::ChannelSeconds2Bytes(uint32_t handle, double pos) {
    // The negated test also catches NaN, and the upper bound keeps the conversion to an integer in
    // range.
    if (!Find(handle) || !(pos >= 0) || pos > 1e12) return kFail64;
    return static_cast<uint64_t>(pos * kOutRate) * kOutFrameBytes;
}

// Reads the sound last heard without using it up, so calls close together return overlapping data.
// A stopped channel fails.
uint32_t Engine::ChannelGetData(uint32_t handle, void* buffer, uint32_t length) {
    bool silent = false;
    auto c = Find(handle, &silent);
    if (!c) return kFail32;
    std::lock_guard<std::mutex> lock(c->mu);
    if (silent) silent::CatchUp(*c, hooks_.now_ms());
    if (c->run == Channel::Run::kStopped) return kFail32;
    // Answered before the buffer check, so a null buffer is fine for this query.
    if (length == BASS_DATA_AVAILABLE) return static_cast<uint32_t>(c->held_count * kOutFrameBytes);
    if (!buffer) return kFail32;
    auto copy_last = [&](int16_t* dst, size_t n) {  // the last n frames heard, oldest first
        size_t have = std::min(n, c->held_count);
        // Missing frames become silence at the front, keeping the newest sound last: 1024 wanted
        // with 300 held gives 724 silent frames, then the 300.
        size_t pad = n - have;
        if (pad) memset(dst, 0, pad * kOutFrameBytes);
        // Adding the ring size first avoids an unsigned wrap. In a ring of 8 with held_next 2 and
        // 5 frames wanted, start is 5 and the copy reads 5, 6, 7, 0, 1.
        size_t start = (c->held_next + Channel::kHeldFrames - have) % Channel::kHeldFrames;
        for (size_t i = 0; i < have; ++i) {
            size_t at = (start + i) % Channel::kHeldFrames;
            dst[(pad + i) * 2] = c->held[at * 2];
            dst[(pad + i) * 2 + 1] = c->held[at * 2 + 1];
        }
        return have;
    };
    if (length & 0x80000000u) {
        // The low bits choose the transform size: 0 gives 256 frames, 1 gives 512, up to 4 for
        // 4096. Any extra flag bit makes kind too large and is refused.
        uint32_t kind = length & 0x7FFFFFFFu;
        if (kind > 4) return kFail32;
        size_t n = size_t(256) << kind;
        std::vector<int16_t> frames(n * 2);
        copy_last(frames.data(), n);
        Spectrum(frames.data(), n, static_cast<float*>(buffer));
        // Counts the PCM bytes analysed, not the floats written.
        return static_cast<uint32_t>(n * kOutFrameBytes);
    }
    if (length & 0x40000000u) return kFail32;  // other data kinds are not offered
    // Unlike the spectrum, plain samples are not padded: the caller gets fewer bytes when less is
    // held.
    size_t want = std::min<size_t>(length / kOutFrameBytes, c->held_count);
    if (want == 0) return 0;
    std::vector<int16_t> frames(want * 2);
    copy_last(frames.data(), want);
    memcpy(buffer, frames.data(), want * kOutFrameBytes);
    return static_cast<uint32_t>(want * kOutFrameBytes);
}

int32_t Engine::TestManualClock(int32_t on) {
    std::vector<std::shared_ptr<Channel>> all;
    {
        std::lock_guard<std::mutex> lock(mu_);
        manual_ = on != 0;
        step_ms_total_ = 0;
        step_frames_total_ = 0;
        for (auto& [h, c] : channels_) all.push_back(c);
    }
    // Back to real time: the clock goes on from where each channel is.
    double now = hooks_.now_ms();
    for (auto& c : all) {
        std::lock_guard<std::mutex> lock(c->mu);
        if (!on && c->run == Channel::Run::kPlaying) silent::Start(*c, now);
    }
    Nudge();
    return 1;
}

int32_t Engine::TestStepClock(uint32_t ms) {
    uint64_t frames;
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (!init_ || output_ || !manual_) return 0;
        step_ms_total_ += ms;
        // Working from the running total keeps rounding from adding up. At 44100, steps of 1 ms
        // give 44 frames each with an extra one now and then, so ten steps make 441, not 440.
        uint64_t target = step_ms_total_ * kOutRate / 1000;
        frames = target - step_frames_total_;
        step_frames_total_ = target;
    }
    Advance(frames);
    return 1;
}

// Plays frames as if the clock had moved that far: first those in ahead, then from the stream in
// chunks.
void Engine::Consume(Channel& c, uint64_t frames) {
    std::lock_guard<std::mutex> lock(c.mu);
    if (c.run != Channel::Run::kPlaying) return;
    // Frames decoded ahead while the clock ran by itself come first.
    size_t early = static_cast<size_t>(std::min<uint64_t>(frames, c.AheadFrames()));
    c.Heard(c.ahead.data() + c.ahead_at * 2, early);
    c.ahead_at += early;
    frames -= early;
    // The stream ended within the frames read ahead. If this step used them up exactly, the
    // channel goes on playing and ends at the next step that asks for more.
    if (c.AheadFrames() == 0 && c.ahead_end) {
        if (frames) c.Ended();
        return;
    }
    int16_t tmp[kChunk * 2];
    while (frames > 0) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(frames, kChunk));
        ReadStatus st;
        size_t n = c.stream->Read(tmp, want, &st);
        c.Heard(tmp, n);
        frames -= n;
        // A short read means the end or data still to come. In a stall the rest of this step is
        // dropped, not made up later; the next full read clears the flag.
        if (n < want) {
            if (st == ReadStatus::kEnd) c.Ended();
            else c.stalled = true;
            return;
        }
        c.stalled = false;
    }
}

void Engine::Advance(uint64_t frames) {
    std::vector<std::shared_ptr<Channel>> all;
    {
        std::lock_guard<std::mutex> lock(mu_);
        for (auto& [h, c] : channels_) all.push_back(c);
    }
    for (auto& c : all) Consume(*c, frames);
}

void Engine::Run(std::shared_ptr<Worker> self) {
    double window_start = hooks_.now_ms();
    double busy = 0;
    while (!self->stop) {
        std::vector<std::shared_ptr<Channel>> all;
        std::shared_ptr<Output> out;
        bool manual;
        {
            std::lock_guard<std::mutex> lock(mu_);
            // Free sets stop under this lock. Without the second check, an old worker could pick
            // up the channels and output of a session started since.
            if (self->stop) break;
            for (auto& [h, c] : channels_) all.push_back(c);
            out = output_;
            manual = manual_;
        }
        double t0 = hooks_.now_ms();
        double wait = -1;  // nothing plays: rest until a channel's state changes
        if (out) {
            wait = out->Service(all, t0);
        } else if (!manual) {
            for (auto& c : all) {
                std::lock_guard<std::mutex> lock(c->mu);
                if (c->run != Channel::Run::kPlaying) continue;
                silent::CatchUp(*c, t0);
                silent::TopUp(*c);
                // Asked again because CatchUp may have just ended the channel. One channel still
                // playing is enough to keep the worker on its short interval.
                if (c->run == Channel::Run::kPlaying) wait = silent::kServiceMs;
            }
        }
        // The rest may have no time limit, and the thread should not keep freed channels or a
        // closed output alive through it.
        all.clear();
        out.reset();
        double t1 = hooks_.now_ms();
        busy += t1 - t0;
        if (wait < 0) {
            cpu_ = 0.0f;
        } else if (t1 - window_start >= 1000) {
            // Share of the window spent working, in percent: 30 ms busy in 1000 ms gives 3.
            cpu_ = static_cast<float>(busy * 100.0 / (t1 - window_start));
            busy = 0;
            window_start = t1;
        }
        self->rest->Wait(wait);
        // Time spent idle is left out, or the first figure after a long rest would come out too
        // low.
        if (wait < 0) {
            busy = 0;
            window_start = hooks_.now_ms();
        }
    }
    self->done = true;
}

}  // namespace quavio::bass
