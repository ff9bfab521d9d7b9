// The Listdeck window: a child of the host holding the track list, the
// database it was filled from and its own BassPlayer.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "common/latest_worker.h"
#include "modules/playcore/bassplayer/bass_player.h"
#include "modules/playlist/listdeck/track_list_view.h"
#include "platform/directui/host.h"
#include "platform/store/store.h"

namespace quavio::listdeck {


struct ListdeckModule {
    HWND window = nullptr;
    dui::Host host;  // draws the window's backdrop
    TrackListView list;
    std::shared_ptr<BassApi> engine;
    std::unique_ptr<BassPlayer> player;
    uint32_t stream = 0;  // the playing stream, 0 before the first play
    LatestWorker opens;   // web songs open here; the newest double-click wins
    store::Database db;
};

ListdeckModule& Module();

// The two exports.
HWND Init(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row_height, HWND host);
void MoveWindowEx(int32_t left, int32_t top, int32_t width, int32_t height);

// The double-click step: plays the row's song from the beginning. A web
// address opens on a worker (the window never waits on the network); a
// later double-click supersedes it.
void PlayRow(int row);

}  // namespace quavio::listdeck
