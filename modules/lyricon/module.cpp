/*
 * Builds the one LyriconModule on first call, under thread-safe static initialisation.
 */
#include "modules/lyricon/module.h"

namespace quavio::lyricon {

LyriconModule& Module() {
    static LyriconModule* module = new LyriconModule;
    return *module;
}

}  // namespace quavio::lyricon
