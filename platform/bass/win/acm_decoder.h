// MP3 frames decoded through the system's ACM layer III codec.
#pragma once
#include <memory>

#include "platform/bass/core/frame_decoder.h"

namespace quavio::bass {

// nullptr when no codec takes this format.
std::unique_ptr<FrameDecoder> OpenAcmDecoder(const MpegHeader& format);

}  // namespace quavio::bass
