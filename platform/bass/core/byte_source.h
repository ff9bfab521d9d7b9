// Random-access bytes of a stream's source: a file, caller memory or a
// download in progress. Thread-safe implementations; platform-free.
#pragma once
#include <stdint.h>
#include <string.h>

#include <memory>

namespace quavio::bass {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies up to n bytes at offset; fewer at the end or past what has
    // arrived so far.
    virtual size_t ReadAt(uint64_t offset, void* dst, size_t n) = 0;
    // Bytes readable from offset 0 right now.
    virtual uint64_t Available() = 0;
    // No more bytes will arrive (always true for files and memory).
    virtual bool Complete() = 0;
    // Size of the whole source when known, else -1.
    virtual int64_t TotalSize() = 0;
    // Downloads only: still receiving.
    virtual bool IsNet() const { return false; }
    virtual bool Connected() { return false; }
    // Waits until more than 'have' bytes are readable, the source is
    // complete, or ms have passed.
    virtual void WaitBeyond(uint64_t /*have*/, int /*ms*/) {}
};

// Caller memory, not copied.
class MemorySource final : public ByteSource {
public:
    MemorySource(const uint8_t* data, uint64_t size) : data_(data), size_(size) {}
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        if (offset >= size_) return 0;
        uint64_t left = size_ - offset;
        if (n > left) n = static_cast<size_t>(left);
        memcpy(dst, data_ + offset, n);
        return n;
    }
    uint64_t Available() override { return size_; }
    bool Complete() override { return true; }
    int64_t TotalSize() override { return static_cast<int64_t>(size_); }

private:
    const uint8_t* data_;
    uint64_t size_;
};

}  // namespace quavio::bass
