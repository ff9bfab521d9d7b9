// Stream sources on Windows: files by GBK path, and HTTP downloads.
#pragma once
#include <stdint.h>

#include <memory>

#include "platform/bass/core/byte_source.h"

namespace quavio::bass {

// path is GBK (code page 936 whatever the process code page); the source is
// the bytes [offset, offset + length), length 0 meaning to the end.
std::shared_ptr<ByteSource> OpenFileSource(const char* path, uint64_t offset, uint64_t length);

// http or https; offset > 0 asks for a Range from that byte. Blocks until
// the reply headers came (nullptr on failure or a status other than 200/206);
// the body then downloads on a thread of its own into a temporary file,
// resuming dropped connections and moving to where the reader wants bytes.
std::shared_ptr<ByteSource> OpenUrlSource(const char* url, uint32_t offset);

}  // namespace quavio::bass
