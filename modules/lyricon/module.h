// Lyricon's one module state: the two line windows and the host window.
#pragma once
#include <memory>

#include "modules/lyricon/host_window.h"
#include "modules/lyricon/line/lumen_line_window.h"

namespace quavio::lyricon {

struct LyriconModule {
    LumenLineWindow lines[2];
    std::unique_ptr<LyricsHost> host;
};

// Lives until the process ends: its windows' procedures are in this module,
// so it is never torn down while the process runs.
LyriconModule& Module();

}  // namespace quavio::lyricon
