#include "modules/playcore/bassplayer/bass_player.h"

#include <cmath>
#include <string>

#include "modules/playcore/core/byte_rate.h"

namespace quavio {

namespace {

int32_t Low32(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// Decimal, "0" in front, rightmost two characters.
std::string TwoDigits(int32_t n) {
    std::string s = "0" + std::to_string(n);
    return s.substr(s.size() - 2);
}

}  // namespace

BassPlayer::~BassPlayer() { api_->Free(); }

int32_t BassPlayer::Init(int32_t device, uint32_t frequency, uint32_t flags, void* window) {
    return api_->Init(device, frequency, flags, window, nullptr);
}

int32_t BassPlayer::Free() { return api_->Free(); }

int32_t BassPlayer::Play(uint32_t handle, std::optional<bool> continue_flag) {
    if (handle == 0) return 0;
    int32_t restart = continue_flag ? !*continue_flag : 0;
    return api_->ChannelPlay(handle, restart);
}

int32_t BassPlayer::Pause(uint32_t handle) { return api_->ChannelPause(handle); }
int32_t BassPlayer::Stop(uint32_t handle) { return api_->ChannelStop(handle); }

uint32_t OpenSource(BassApi& api, const std::string& source, const std::vector<uint8_t>* bytes, uint32_t offset) {
    if (source.compare(0, 4, "http") == 0) return api.StreamCreateURL(source.c_str(), offset, 0, nullptr, nullptr);
    if (bytes && !bytes->empty()) return api.StreamCreateFile(1, bytes->data(), offset, bytes->size(), 0);
    return api.StreamCreateFile(0, source.c_str(), offset, 0, 0);
}

uint32_t BassPlayer::Load(const std::string& source, const std::vector<uint8_t>* bytes, uint32_t offset) {
    return OpenSource(*api_, source, bytes, offset);
}

int32_t BassPlayer::StreamFree(uint32_t handle) { return api_->StreamFree(handle); }
float BassPlayer::GetCpu() { return api_->GetCPU(); }

int32_t BassPlayer::GetLength(uint32_t handle) { return Low32(api_->ChannelGetLength(handle, BASS_POS_BYTE)); }
int32_t BassPlayer::GetPosition(uint32_t handle) { return Low32(api_->ChannelGetPosition(handle, BASS_POS_BYTE)); }

int32_t BassPlayer::MinutesOf(int32_t bytes) {
    return static_cast<int32_t>(static_cast<double>(bytes) / (playcore::kBytesPerSecond * 60.0));
}

int32_t BassPlayer::SecondsOf(int32_t bytes) {
    return static_cast<int32_t>(std::fmod(static_cast<double>(bytes) / playcore::kBytesPerSecond, 60.0));
}

std::string BassPlayer::TimeText(int32_t bytes) {
    return TwoDigits(MinutesOf(bytes)) + ":" + TwoDigits(SecondsOf(bytes));
}

std::string BassPlayer::PositionText(uint32_t handle) { return TimeText(GetPosition(handle)); }
int32_t BassPlayer::PositionMinutes(uint32_t handle) { return MinutesOf(GetPosition(handle)); }
int32_t BassPlayer::PositionSeconds(uint32_t handle) { return SecondsOf(GetPosition(handle)); }
std::string BassPlayer::LengthText(uint32_t handle) { return TimeText(GetLength(handle)); }
int32_t BassPlayer::LengthMinutes(uint32_t handle) { return MinutesOf(GetLength(handle)); }
int32_t BassPlayer::LengthSeconds(uint32_t handle) { return SecondsOf(GetLength(handle)); }

int32_t BassPlayer::FileSize(uint32_t handle) { return Low32(api_->StreamGetFilePosition(handle, BASS_FILEPOS_END)); }
int32_t BassPlayer::FileBuffered(uint32_t handle) {
    return Low32(api_->StreamGetFilePosition(handle, BASS_FILEPOS_BUFFER));
}
bool BassPlayer::FileConnected(uint32_t handle) {
    return api_->StreamGetFilePosition(handle, BASS_FILEPOS_CONNECTED) == 1;
}

int32_t BassPlayer::SetPosition(uint32_t handle, int32_t position) {
    return api_->ChannelSetPosition(handle, static_cast<uint64_t>(static_cast<int64_t>(position)), BASS_POS_BYTE);
}

int32_t BassPlayer::SetVolume(uint32_t handle, int32_t volume) {
    return api_->ChannelSetAttribute(handle, BASS_ATTRIB_VOL, static_cast<float>(volume / 100.0));
}

int32_t BassPlayer::GetVolume(uint32_t handle) {
    float value = 0;
    api_->ChannelGetAttribute(handle, BASS_ATTRIB_VOL, &value);
    // Widened before scaling: 0.7f is just below 0.7, so 70 reads back as 69.
    return static_cast<int32_t>(static_cast<double>(value) * 100.0);
}

int32_t BassPlayer::SetMasterVolume(int32_t volume) { return api_->SetVolume(static_cast<float>(volume / 100.0)); }
float BassPlayer::GetMasterVolume() { return api_->GetVolume(); }

int32_t BassPlayer::GetData(uint32_t handle, void* buffer, uint32_t length) {
    return static_cast<int32_t>(api_->ChannelGetData(handle, buffer, length));
}

int32_t BassPlayer::GetDevice() { return static_cast<int32_t>(api_->GetDevice()); }

int32_t BassPlayer::GetDeviceInfo(std::optional<int32_t> device, BASS_DEVICEINFO& info) {
    int32_t d = device ? *device : GetDevice();
    return api_->GetDeviceInfo(static_cast<uint32_t>(d), &info);
}

int32_t BassPlayer::SetDevice(int32_t device) { return api_->SetDevice(static_cast<uint32_t>(device)); }

double BassPlayer::BytesToSeconds(uint32_t handle, int64_t bytes) {
    return api_->ChannelBytes2Seconds(handle, static_cast<uint64_t>(bytes));
}

int64_t BassPlayer::SecondsToBytes(uint32_t handle, double seconds) {
    return static_cast<int64_t>(api_->ChannelSeconds2Bytes(handle, seconds));
}

int32_t BassPlayer::SplitMinSec(double seconds, bool seconds_part) {
    return static_cast<int32_t>(seconds_part ? std::fmod(seconds, 60.0) : seconds / 60.0);
}

int32_t BassPlayer::IsActive(uint32_t handle) { return static_cast<int32_t>(api_->ChannelIsActive(handle)); }
int32_t BassPlayer::RecordInit(int32_t device) { return api_->RecordInit(device); }
int32_t BassPlayer::RecordFree() { return api_->RecordFree(); }

uint32_t BassPlayer::RecordStart(RECORDPROC* procedure, std::optional<uint32_t> channels,
                                 std::optional<uint32_t> frequency, uint32_t flags) {
    return api_->RecordStart(frequency.value_or(44100), channels.value_or(2), flags, procedure, nullptr);
}

int32_t BassPlayer::Stop2(uint32_t handle) { return api_->ChannelStop(handle); }
int32_t BassPlayer::Pause2(uint32_t handle) { return api_->ChannelPause(handle); }

}  // namespace quavio
