// Random-access bytes of a stream's source: a file, caller memory or a
// download in progress (which may hold several separate ranges once a seek
// has moved it). Thread-safe implementations; platform-free.
#pragma once
#include <stdint.h>
#include <string.h>

#include <memory>

namespace quavio::bass {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies up to n bytes at offset that are present without a break; fewer
    // at the end or where a download has not brought them yet.
    virtual size_t ReadAt(uint64_t offset, void* dst, size_t n) = 0;
    // Bytes readable from offset 0 without a break right now.
    virtual uint64_t Available() = 0;
    // Bytes present without a break from offset.
    virtual uint64_t AvailableAt(uint64_t offset) {
        uint64_t a = Available();
        return offset < a ? a - offset : 0;
    }
    // Nothing more will arrive (always true for files and memory).
    virtual bool Complete() = 0;
    // Size of the whole source when known, else -1.
    virtual int64_t TotalSize() = 0;
    // Downloads only.
    virtual bool IsNet() const { return false; }
    virtual bool Connected() { return false; }
    // Reading goes on from offset: a download that has not brought it moves there.
    virtual void Want(uint64_t /*offset*/) {}
    // Waits until the byte at offset is present, no more will come, or ms passed.
    virtual void WaitAt(uint64_t /*offset*/, int /*ms*/) {}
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
