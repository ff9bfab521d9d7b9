/*
 * Drives the COM engine by member name and reports its results in GBK terms. Execute has to come
 * first: it stores the engine, the wide text and the match collection that the other methods read.
 * Match turns 1-based numbers into the engine's 0-based items, and BytePosition turns the engine's
 * character indexes into 1-based byte positions.
 */
#include "common/regex_object.h"

#include <wctype.h>

#include "common/text_convert.h"

namespace quavio {
namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // Moving past the inserted text keeps a replacement that contains the searched text from being
    // replaced again without end.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

size_t FindWide(const std::wstring& text, const std::wstring& what, size_t from, bool ignore_case) {
    if (!ignore_case) return text.find(what, from);
    // Compares one code unit at a time, so both sides keep their lengths. An empty search text is
    // found at the start index itself, as find does.
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && towlower(text[i + k]) == towlower(what[k])) ++k;
        if (k == what.size()) return i;
    }
    return std::wstring::npos;
}

}  // namespace

RegexObject::RegexObject() = default;

RegexObject::~RegexObject() {
    // The COM references go before the scope ends COM on this thread.
    matches_.Reset();
    engine_.Reset();
}

bool RegexObject::Execute(const std::string& pattern, const std::string& text, bool case_sensitive,
                          bool multi_line, bool global, bool quote_placeholder) {
    // Dropped before anything can fail, so a failed run does not leave the previous run's matches
    // to be read.
    matches_.Reset();
    engine_ = Dispatch::Create(L"VBScript.RegExp");
    // Kept in wide form because the engine's FirstIndex counts in these units; positions are later
    // worked out from this copy.
    text_ = GbkToWide(text);
    ignore_case_ = !case_sensitive;
    if (!engine_) return false;
    engine_.Put(L"IgnoreCase", Variant(!case_sensitive));
    engine_.Put(L"Multiline", Variant(multi_line));
    engine_.Put(L"Global", Variant(global));
    std::string p = quote_placeholder ? ReplaceAll(pattern, "#引号", "\"") : pattern;
    if (!engine_.Put(L"Pattern", Variant(p))) return false;
    Variant result;
    if (!engine_.Call(L"Execute", {Variant::FromWide(text_)}, &result)) return false;
    matches_ = Dispatch(result.ToDispatch());
    return static_cast<bool>(matches_);
}

std::string RegexObject::GetPattern() const { return engine_ ? engine_.Get(L"Pattern").ToText() : std::string(); }

std::string RegexObject::Replace(const std::string& text, const std::string& replacement) const {
    if (!engine_) return std::string();
    Variant out;
    if (!engine_.Call(L"Replace", {Variant(text), Variant(replacement)}, &out)) return std::string();
    return out.ToText();
}

int RegexObject::MatchCount() const { return matches_ ? matches_.Get(L"Count").ToInt() : 0; }

Dispatch RegexObject::Match(int n) const {
    // Out-of-range numbers give an empty Dispatch, which the callers test before they read any
    // property.
    if (!matches_ || n < 1 || n > MatchCount()) return Dispatch();
    return matches_.GetObject(L"Item", {Variant(n - 1)});
}

int RegexObject::BytePosition(size_t wide_index) const {
    if (wide_index > text_.size()) return 0;
    // Measures the text before the index in GBK bytes: in "中a", index 1 has two bytes before it,
    // so the position is 3. An index equal to the text length is valid, as for an empty match at
    // the end.
    return static_cast<int>(WideToGbk(text_.substr(0, wide_index)).size()) + 1;
}

std::string RegexObject::MatchText(int n, int* position) const {
    // Zeroed first, so each early return below already reports "no position".
    if (position) *position = 0;
    Dispatch m = Match(n);
    if (!m) return std::string();
    std::wstring value = m.Get(L"Value").ToWide();
    if (position) *position = BytePosition(static_cast<size_t>(m.Get(L"FirstIndex").ToInt()));
    return WideToGbk(value);
}

std::string RegexObject::SubMatchText(int n, int g, int* position) const {
    if (position) *position = 0;
    Dispatch m = Match(n);
    if (!m) return std::string();
    Dispatch groups = m.GetObject(L"SubMatches");
    if (!groups || g < 1 || g > groups.Get(L"Count").ToInt()) return std::string();
    Variant item = groups.Get(L"Item", {Variant(g - 1)});
    // A group that took no part in the match also leaves position at 0.
    if (item.empty()) return std::string();
    std::wstring value = item.ToWide();
    if (position) {
        // Groups carry no index of their own: the first occurrence at or after
        // the match start is taken.
        size_t start = static_cast<size_t>(m.Get(L"FirstIndex").ToInt());
        // For the pattern k=(\w+) over "k=v" the match starts at 0 and "v" is found at 2, giving
        // position 3. If nothing is found, the position stays 0 but the text is still returned.
        size_t at = FindWide(text_, value, start, ignore_case_);
        if (at != std::wstring::npos) *position = BytePosition(at);
    }
    return WideToGbk(value);
}

int RegexObject::SubMatchCount(int n) const {
    Dispatch m = Match(n);
    if (!m) return 0;
    Dispatch groups = m.GetObject(L"SubMatches");
    return groups ? groups.Get(L"Count").ToInt() : 0;
}

}  // namespace quavio
