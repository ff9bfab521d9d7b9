// Regular expressions over the COM engine "VBScript.RegExp". One object is
// used on one thread; it initialises COM on the thread that creates it.
// Without the engine every call fails quietly: false, 0 or "".
#pragma once
#include <string>

#include "common/com_dispatch.h"

namespace quavio {

class RegexObject {
public:
    RegexObject();
    ~RegexObject();
    RegexObject(const RegexObject&) = delete;
    RegexObject& operator=(const RegexObject&) = delete;

    // Compiles the pattern and runs it over the text. Case is ignored unless
    // case_sensitive; quote_placeholder turns every "#引号" of the pattern
    // into a double quote. True when a match collection was obtained.
    bool Execute(const std::string& pattern, const std::string& text, bool case_sensitive = false,
                 bool multi_line = true, bool global = true, bool quote_placeholder = false);

    std::string GetPattern() const;
    // The engine's Replace with the last pattern; "" before any Execute.
    std::string Replace(const std::string& text, const std::string& replacement) const;

    int MatchCount() const;
    // Match n (1-based). position, when given, receives the 1-based GBK byte
    // position in the searched text (0 when there is no such match).
    std::string MatchText(int n, int* position = nullptr) const;
    // Group g (1-based) of match n; position as for MatchText. A group that
    // took no part in the match is "".
    std::string SubMatchText(int n, int g, int* position = nullptr) const;
    int SubMatchCount(int n) const;

private:
    Dispatch Match(int n) const;
    int BytePosition(size_t wide_index) const;

    ComScope com_;
    Dispatch engine_;
    Dispatch matches_;
    std::wstring text_;  // the searched text, for positions
    bool ignore_case_ = true;
};

}  // namespace quavio
