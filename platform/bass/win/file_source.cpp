/*
 * Serves a fixed byte window of a local file as a ByteSource: OpenFileSource opens the file and
 * fits the window to its size, and FileSource then reads at window-relative offsets until its
 * destructor closes the handle.
 */
#include <windows.h>

#include <mutex>
#include <string>

#include "common/text_convert.h"
#include "platform/bass/win/sources.h"

namespace quavio::bass {

namespace {

class FileSource final : public ByteSource {
public:
    FileSource(HANDLE file, uint64_t offset, uint64_t size) : file_(file), offset_(offset), size_(size) {}
    ~FileSource() override { CloseHandle(file_); }

    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        if (offset >= size_) return 0;
        // Subtracting is safe only after the check above; offset + n could wrap.
        if (n > size_ - offset) n = static_cast<size_t>(size_ - offset);
        std::lock_guard<std::mutex> lock(mu_);
        uint64_t at = offset_ + offset;
        // The position travels with each read, split into 32-bit halves, so no seek is needed.
        OVERLAPPED o = {};
        o.Offset = static_cast<DWORD>(at);
        o.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD got = 0;
        if (!ReadFile(file_, dst, static_cast<DWORD>(n), &got, &o)) return 0;
        return got;
    }
    // Measured once at opening; later growth of the file is not seen.
    uint64_t Available() override { return size_; }
    bool Complete() override { return true; }
    int64_t TotalSize() override { return static_cast<int64_t>(size_); }

private:
    HANDLE file_;
    uint64_t offset_;
    uint64_t size_;
    std::mutex mu_;
};

}  // namespace

std::shared_ptr<ByteSource> OpenFileSource(const char* path, uint64_t offset, uint64_t length) {
    std::wstring wide = GbkToWide(path ? path : "");
    if (wide.empty()) return nullptr;
    // Full sharing lets others write, rename or delete the file while it plays.
    HANDLE f = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(f, &size)) {
        CloseHandle(f);
        return nullptr;
    }
    uint64_t total = static_cast<uint64_t>(size.QuadPart);
    // For a 1000-byte file, offset 200 leaves 800: length 300 gives 300, length 0 or 900 gives
    // 800. Offset 1000 gives an empty source, not nullptr.
    uint64_t avail = offset < total ? total - offset : 0;
    if (length != 0 && length < avail) avail = length;
    return std::make_shared<FileSource>(f, offset, avail);
}

}  // namespace quavio::bass
