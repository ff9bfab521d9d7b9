#include "common/ini_text.h"

#include <vector>

namespace quavio {
namespace {

struct Line {
    size_t begin;  // first byte
    size_t end;    // end of content (before CR/LF)
    size_t next;   // start of the next line
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t lf = text.find('\n', at);
        size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        size_t end = lf == std::string_view::npos ? text.size() : lf;
        if (end > at && text[end - 1] == '\r') --end;
        lines.push_back({at, end, next});
        at = next;
    }
    return lines;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// "[name]" gives the name; anything else gives nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> EntryOf(std::string_view line) {
    if (Trim(line).empty()) return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return Entry{Trim(line), {}};
    return Entry{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Ends the text's last line. A lone CR at the end already is half of a line
// end: a second one would become part of that line's value.
void EndLastLine(std::string& text) {
    if (text.empty() || text.back() == '\n') return;
    text += text.back() == '\r' ? "\n" : "\r\n";
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    bool inside = false;
    for (const Line& l : SplitLines(text)) {
        std::string_view line = text.substr(l.begin, l.end - l.begin);
        if (auto name = SectionName(line)) {
            inside = SameName(*name, section);
            continue;
        }
        if (!inside) continue;
        auto entry = EntryOf(line);
        if (entry && SameName(entry->key, key)) return std::string(Unquoted(entry->value));
    }
    return std::nullopt;
}

std::string IniWithValue(std::string_view text, std::string_view section, std::string_view key,
                         const std::string* value) {
    section = Trim(section);
    key = Trim(key);
    const std::string new_line = value ? std::string(key) + "=" + *value + "\r\n" : std::string();
    bool inside = false;
    bool section_seen = false;
    size_t insert_at = std::string_view::npos;  // after the last entry of the section
    for (const Line& l : SplitLines(text)) {
        std::string_view line = text.substr(l.begin, l.end - l.begin);
        if (auto name = SectionName(line)) {
            if (inside) break;
            inside = SameName(*name, section);
            if (inside) {
                section_seen = true;
                insert_at = l.next;
            }
            continue;
        }
        if (!inside) continue;
        auto entry = EntryOf(line);
        if (!entry) continue;
        if (SameName(entry->key, key)) {
            std::string out(text.substr(0, l.begin));
            if (value) out += std::string(key) + "=" + *value + std::string(text.substr(l.end, l.next - l.end));
            if (value && l.next == l.end) out += "\r\n";
            out += text.substr(l.next);
            return out;
        }
        insert_at = l.next;
    }
    if (!value) return std::string(text);
    std::string out(text);
    if (section_seen) {
        // The section's last line may lack its line end at the end of the file.
        std::string prefix = out.substr(0, insert_at);
        EndLastLine(prefix);
        return prefix + new_line + out.substr(insert_at);
    }
    EndLastLine(out);
    return out + "[" + std::string(section) + "]\r\n" + new_line;
}

}  // namespace quavio
