// The parts of a source that have arrived: disjoint, sorted byte ranges,
// merged as they touch. Not thread-safe: its owner guards it. Platform-free.
#pragma once
#include <stdint.h>

#include <iterator>
#include <map>

namespace quavio::bass {

class ByteRanges {
public:
    void Add(uint64_t from, uint64_t to) {
        if (to <= from) return;
        auto it = r_.upper_bound(from);
        if (it != r_.begin() && std::prev(it)->second >= from) {
            --it;
            from = it->first;
            if (it->second > to) to = it->second;
            it = r_.erase(it);
        }
        while (it != r_.end() && it->first <= to) {
            if (it->second > to) to = it->second;
            it = r_.erase(it);
        }
        r_[from] = to;
    }
    // Bytes present without a break from offset.
    uint64_t From(uint64_t offset) const {
        auto it = r_.upper_bound(offset);
        if (it == r_.begin()) return 0;
        --it;
        return it->second > offset ? it->second - offset : 0;
    }
    // The first byte at or after offset that has not arrived (below limit), or limit.
    uint64_t FirstMissing(uint64_t offset, uint64_t limit) const {
        while (offset < limit) {
            uint64_t have = From(offset);
            if (have == 0) return offset;
            offset += have;
        }
        return limit;
    }

private:
    std::map<uint64_t, uint64_t> r_;  // start -> end (exclusive)
};

}  // namespace quavio::bass
