// The tracker service's reply read without Windows: the UTF-16 to GBK step
// of the name's escapes is passed in. Platform-free.
#pragma once
#include <string>

#include "common/codec_core.h"

namespace quavio {

// The address (escaped slashes undone), or "" when it is missing or not an
// http:// or https:// address; file_name receives fileName + "." + extName,
// with \uXXXX escapes decoded.
std::string ParseTrackerReplyWith(const std::string& reply, std::string* file_name, UnitsToGbk to_gbk);

}  // namespace quavio
