// The lyrics search reply read the way the candidate pattern reads it, by our
// own scanner: no regular-expression engine is needed. Platform-free.
#pragma once
#include <string_view>
#include <vector>

#include "modules/lyricon/core/lyrics_service.h"

namespace quavio::lyricon {

// Every match of the candidate pattern in the reply (GBK), in order, with
// its six groups as they stand (escapes are not undone). Literals ignore
// ASCII case; the gaps between the fields never cross a CR or LF.
std::vector<Candidate> ParseCandidates(std::string_view reply);

}  // namespace quavio::lyricon
