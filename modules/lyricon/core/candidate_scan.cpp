#include "modules/lyricon/core/candidate_scan.h"

#include <array>
#include <string>

#include "common/quoted_scan.h"

namespace quavio::lyricon {
namespace {

constexpr size_t kNone = std::string_view::npos;

// One field of the pattern: an optional lazy gap, the literal before the
// value, and how the value ends. A quoted value ends at its closing quote,
// which starts `after`; the duration is bare and ends at the ",\"" that
// follows the last character before the next unescaped quote.
struct Field {
    bool gap;
    std::string_view before;
    bool bare;
    std::string_view after;
};

constexpr std::array<Field, 6> kFields = {{
    {false, "nickname\":\"", false, "\",\""},
    {true, "accesskey\":\"", false, "\",\""},
    {true, "duration\":", true, ",\""},
    {true, "song\":\"", false, "\",\""},
    {false, "id\":\"", false, "\",\""},
    {true, "singer\":\"", false, "\",\""},
}};

using Groups = std::array<std::string_view, kFields.size()>;

class Scanner {
public:
    explicit Scanner(std::string_view text) : t_(text) {
        for (auto& f : failed_) f.assign(text.size() + 1, 0);
    }

    // The fields from k on, with field k's literal exactly at i; the end of
    // the match or kNone.
    size_t FieldAt(size_t k, size_t i, Groups& groups) {
        const Field& f = kFields[k];
        if (!LiteralAt(t_, i, f.before)) return kNone;
        size_t start = i + f.before.size();
        size_t last = kNone;
        size_t close = ClosingQuote(t_, start, &last);
        if (close == kNone) return kNone;
        size_t end = close;
        if (f.bare) {
            // The value can only end right before the "," that precedes
            // the quote, and only where a character of its own ends.
            if (last == kNone || last + 1 != close) return kNone;
            end = last;
        }
        if (!LiteralAt(t_, end, f.after)) return kNone;
        groups[k] = t_.substr(start, end - start);
        size_t next = end + f.after.size();
        return k + 1 == kFields.size() ? next : FieldFrom(k + 1, next, groups);
    }

    // Field k (and the rest) with its lazy gap starting at p: the first
    // position of the line that succeeds wins, as a backtracking engine
    // would take it. A gap start known to fail is remembered, so no text is
    // tried twice for the same field.
    size_t FieldFrom(size_t k, size_t p, Groups& groups) {
        if (!kFields[k].gap) return FieldAt(k, p, groups);
        auto& failed = failed_[k - 1];
        size_t q = p;
        for (; q <= t_.size() && !failed[q]; q += CharLength(t_, q)) {
            size_t end = FieldAt(k, q, groups);
            if (end != kNone) return end;
            if (q == t_.size() || IsLineBreak(t_[q])) break;
        }
        size_t stop = q < t_.size() ? q : t_.size();
        for (size_t x = p; x <= stop; x += CharLength(t_, x)) {
            failed[x] = 1;
            if (x == t_.size()) break;
        }
        return kNone;
    }

private:
    std::string_view t_;
    std::array<std::vector<unsigned char>, kFields.size() - 1> failed_;
};

}  // namespace

std::vector<Candidate> ParseCandidates(std::string_view reply) {
    std::vector<Candidate> out;
    Scanner scanner(reply);
    Groups g;
    size_t i = 0;
    while (i < reply.size()) {
        size_t end = scanner.FieldAt(0, i, g);
        if (end != kNone) {
            out.push_back({std::string(g[0]), std::string(g[1]), std::string(g[2]), std::string(g[3]),
                           std::string(g[4]), std::string(g[5])});
            i = end;
            continue;
        }
        i += CharLength(reply, i);
    }
    return out;
}

}  // namespace quavio::lyricon
