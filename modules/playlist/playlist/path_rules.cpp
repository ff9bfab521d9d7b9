/*
 * Classifies addresses and file names and cuts paths into folder, title and extension. The scans
 * step by GBK character, not by byte, because the second byte of a double-byte character can equal
 * a backslash or a letter. FileTitle builds on FileExtension, and the checks on accepted files use
 * either that extension or just the last characters of the name, so they can disagree about the
 * same file.
 */
#include "modules/playlist/playlist/path_rules.h"

#include "common/gbk_scan.h"

namespace quavio::playlist {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Byte offsets at which characters start.
std::vector<size_t> CharStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        // A lead byte at the very end of the text has no partner and counts as one character.
        i += (IsGbkLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    }
    return starts;
}

// The last `count` characters of the text ("" when it has fewer).
std::string LastChars(const std::string& text, size_t count) {
    std::vector<size_t> starts = CharStarts(text);
    if (starts.size() < count) return std::string();
    return text.substr(starts[starts.size() - count]);
}

std::string LowerAscii(std::string text) {
    // Only single-byte characters change; a trail byte may look like a letter.
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsGbkLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        text[i] = Lower(text[i]);
    }
    return text;
}

// The character at index (0-based) is the single byte c.
bool CharIs(const std::string& text, size_t index, char c) {
    std::vector<size_t> starts = CharStarts(text);
    if (index >= starts.size()) return false;
    size_t at = starts[index];
    size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
    return end - at == 1 && text[at] == c;
}

size_t FileNameStart(const std::string& path) {
    size_t start = 0;
    std::vector<size_t> starts = CharStarts(path);
    for (size_t k = 0; k < starts.size(); ++k) {
        size_t i = starts[k];
        if (k + 1 < starts.size() && starts[k + 1] != i + 1) continue;  // double-byte
        char c = path[i];
        if ((c == '\\' || c == '/' || c == ':') && i + 1 < path.size() && path[i + 1] != '\\' &&
            path[i + 1] != '/')
            start = i + 1;
    }
    return start;
}

}  // namespace

// Positions are characters, so a double-byte first character still leaves the colon at index 1. A
// text that is too short gives false.
bool IsDrivePath(const std::string& address) { return CharIs(address, 1, ':') && CharIs(address, 2, '\\'); }

bool IsHttpAddress(const std::string& address) { return LowerAscii(address.substr(0, 4)) == "http"; }

bool IsWebAddress(const std::string& address) {
    // Eight bytes are enough for the longer of the two prefixes.
    std::string head = LowerAscii(address.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

std::string DirOf(const std::string& path) {
    size_t pos = LastByteOutsideDbcs(path, '\\');
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string FileExtension(const std::string& path) {
    size_t name = FileNameStart(path);
    size_t dot = std::string::npos;
    std::vector<size_t> starts = CharStarts(path);
    for (size_t k = 0; k < starts.size(); ++k) {
        size_t i = starts[k];
        if (i < name) continue;
        bool single = k + 1 == starts.size() ? i + 1 == path.size() : starts[k + 1] == i + 1;
        if (!single) continue;
        if (path[i] == '.') dot = i;
        else if (path[i] == ' ' || path[i] == '\\') dot = std::string::npos;
    }
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

// The extension is taken from the name alone, so C:\a\v1.2 mix.mp3 gives "v1.2 mix".
std::string FileTitle(const std::string& path) {
    std::string name = path.substr(FileNameStart(path));
    std::string ext = FileExtension(name);
    return name.substr(0, name.size() - ext.size());
}

bool AddStepTakes(const std::string& path) {
    std::string ext = LowerAscii(FileExtension(path));
    return ext == ".mp3" || ext == ".m4a" || ext == ".flac" || ext == ".wav";
}

bool FolderImportTakes(const std::string& name) {
    // Four characters hold .mp3 with its dot but only the letters of .flac, so the dot before flac
    // is not checked here.
    std::string tail = LastChars(name, 4);
    return tail == ".mp3" || tail == ".m4a" || tail == "flac" || tail == ".wav";
}

bool DropTakes(const std::string& path) {
    std::string three = LowerAscii(LastChars(path, 3));
    return three == "mp3" || three == "m4a" || three == "ape" || LowerAscii(LastChars(path, 4)) == "flac";
}

bool DeletableSongFile(const std::string& address) {
    if (!IsDrivePath(address)) return false;
    std::string ext = LowerAscii(FileExtension(address));
    return ext == ".mp3" || ext == ".m4a" || ext == ".flac" || ext == ".wav" || ext == ".ape";
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    // from may equal the size when the text ends in CRLF; substr then gives an empty piece, which
    // is dropped.
    while (from <= text.size()) {
        size_t at = text.find("\r\n", from);
        std::string piece = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!piece.empty()) out.push_back(piece);
        if (at == std::string::npos) break;
        from = at + 2;
    }
    return out;
}

int RandomRow(uint32_t tsc, int row_count) {
    if (row_count < 1) return 0;
    // The product wraps at 32 bits by unsigned arithmetic. A tick of 10 with 5 rows gives 237,
    // remainder 2, row 3.
    uint32_t v = tsc * 23u + 7u;
    return static_cast<int>(v % static_cast<uint32_t>(row_count)) + 1;
}

}  // namespace quavio::playlist
