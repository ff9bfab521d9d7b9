// A download in the core tests: bytes arrive when the test releases them.
#pragma once
#include <string.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/bass/core/byte_source.h"

namespace quavio::bass::test {

// Bytes arrive from the start when the test releases them; the
// last 4 KB are there from the first, as in a download that the demuxer's
// look at the end (tags) has moved there once.
class Dribble final : public ByteSource {
public:
    explicit Dribble(std::vector<uint8_t> b) : bytes_(std::move(b)) {}
    void Release(size_t n) {
        std::lock_guard<std::mutex> lock(mu_);
        have_ = std::min(bytes_.size(), n);
    }
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        n = std::min<size_t>(n, static_cast<size_t>(AvailableAt(offset)));
        if (n) memcpy(dst, bytes_.data() + offset, n);
        return n;
    }
    uint64_t Available() override {
        std::lock_guard<std::mutex> lock(mu_);
        return have_;
    }
    uint64_t AvailableAt(uint64_t offset) override {
        std::lock_guard<std::mutex> lock(mu_);
        size_t tail = bytes_.size() > kTail ? bytes_.size() - kTail : 0;
        size_t end = offset >= tail ? bytes_.size() : have_;
        return offset < end ? end - offset : 0;
    }
    bool Complete() override { return Available() == bytes_.size(); }
    int64_t TotalSize() override { return static_cast<int64_t>(bytes_.size()); }
    bool IsNet() const override { return true; }

private:
    static constexpr size_t kTail = 4096;
    std::mutex mu_;
    std::vector<uint8_t> bytes_;
    size_t have_ = 0;
};

}  // namespace quavio::bass::test
