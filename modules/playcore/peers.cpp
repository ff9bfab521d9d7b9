#include "modules/playcore/peers.h"

#include "common/config.h"
#include "common/config_keys.h"
#include "common/file_name.h"
#include "common/paths.h"
#include "common/threads.h"
#include "common/tracker.h"
#include "common/utilities.h"
#include "modules/contract/names.h"

namespace quavio::playcore {

namespace n = quavio::names;

HWND LyriconPeer::Init(HWND owner, const void* command_entry) {
    return reinterpret_cast<HWND>(
        static_cast<intptr_t>(modules_.Call(n::kLyriconDll, n::kLyrInit, owner, command_entry)));
}

void LyriconPeer::Parse(const std::string& path, const std::string& title, const std::string& hash,
                        const std::string& length_text) {
    modules_.Call(n::kLyriconDll, n::kLyrParse, path.c_str(), title.c_str(), hash.c_str(), length_text.c_str());
}

void LyriconPeer::SetPosition(int32_t ms, int32_t resync) {
    modules_.Call(n::kLyriconDll, n::kLyrSet, ms, resync);
}

void LyriconPeer::PlayState(int32_t playing) { modules_.Call(n::kLyriconDll, n::kLyrPlayState, playing); }
void LyriconPeer::Show(int32_t visible) { modules_.Call(n::kLyriconDll, n::kLyrShow, visible); }
void LyriconPeer::Lock(int32_t lock) { modules_.Call(n::kLyriconDll, n::kLyrLock, lock); }

int32_t PlaylistPeer::PlayRow(int32_t row, int32_t mode) {
    return modules_.Call(n::kPlaylistDll, n::kListPlayRow, row, mode);
}

int32_t PlaylistPeer::PlayedRow() { return modules_.Call(n::kPlaylistDll, n::kListPlayedRow); }

namespace {
const void* Address(int32_t value) { return reinterpret_cast<const void*>(static_cast<intptr_t>(value)); }
}  // namespace

void ProgramCallbacks::Command(int32_t code) {
    if (IsReadablePtr(Address(command_))) CallSubPtr(Address(command_), code);
}

void ProgramCallbacks::Cursor(bool hand) {
    // The thread's handle is not kept.
    if (IsReadablePtr(Address(cursor_))) StartThreadArgs(Address(cursor_), {hand ? 1 : 0});
}

std::string ConfigSettings::LyricsFolder() {
    return ReadConfigText(cfg::kWindow, cfg::kLyricsDir, (DataRoot() + "\\lrc\\").c_str());
}

int32_t ConfigSettings::Volume() { return ReadConfigInt(cfg::kWindow, cfg::kVolume, cfg::kVolumeDefault); }

void ConfigSettings::SaveVolume(int32_t volume) { WriteConfigInt(cfg::kWindow, cfg::kVolume, volume); }

bool ConfigSettings::LyricsVisible() { return ReadConfigText(cfg::kLyrics, cfg::kVisible, "1") == "1"; }
bool ConfigSettings::LyricsLocked() { return ReadLyricsInt(cfg::kLocked, cfg::kLockedDefault) != 0; }

bool DiskFiles::Exists(const std::string& path) { return FileExists(path); }

std::string DiskFiles::SafeFileName(const std::string& title) { return SanitizeFileName(title); }

void WorkerOpener::Open(uint32_t generation, const std::string& source, bool resolve_first) {
    // The job keeps its own copies and the engine alive: it may outlast us.
    worker_.Start([api = api_, bar = bar_, message = message_, generation, source,
                   resolve_first](const WorkTicket& ticket) {
        const std::string address = resolve_first ? ResolveSongHash(source, nullptr) : source;
        uint32_t stream = 0;
        if (!address.empty() && ticket.Current()) stream = OpenSource(*api, address);
        if (!ticket.Current() || !PostMessageW(bar, message, generation, static_cast<LPARAM>(stream))) {
            if (stream) api->StreamFree(stream);
        }
    });
}

}  // namespace quavio::playcore
