// Text that becomes a file name (a lyrics file "<title>.lrc", a download).
// Platform-free.
#pragma once
#include <stddef.h>

#include <string>
#include <string_view>

namespace quavio {

constexpr size_t kFileNameMaxBytes = 150;

// A name that stays inside its folder: \ / : * ? " < > | and control bytes
// become '_' (GBK trail bytes are left alone), trailing dots and blanks go,
// reserved device names (CON, NUL, COM1...) get a leading '_', the length is
// capped without splitting a character, and an empty result is "_". Names
// without such characters come back unchanged.
std::string SanitizeFileName(std::string_view name, size_t max_bytes = kFileNameMaxBytes);

}  // namespace quavio
