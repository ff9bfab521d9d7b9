/*
 * Sorts a source text by its first bytes, testing drive path, then web address; whatever matches
 * neither counts as a song hash.
 */
#include "modules/playcore/core/source_kind.h"

#include "common/gbk_scan.h"

namespace quavio::playcore {

bool IsLocalPath(std::string_view text) {
    return text.size() >= 3 && text[1] == ':' && text[2] == '\\';
}

bool IsWebAddress(std::string_view text) {
    if (text.size() < 4) return false;
    const char* http = "http";
    for (int i = 0; i < 4; ++i) {
        char c = text[i];
        // Folds ASCII capitals by hand, independent of the locale.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != http[i]) return false;
    }
    return true;
}

SourceKind ClassifySource(std::string_view source) {
    if (IsLocalPath(source)) return SourceKind::kLocalFile;
    if (IsWebAddress(source)) return SourceKind::kWebAddress;
    return SourceKind::kSongHash;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string WithTrailingBackslash(std::string folder) {
    // The empty test comes first because size() - 1 would wrap around; an empty folder becomes
    // "\".
    if (folder.empty() || LastByteOutsideDbcs(folder, '\\') != folder.size() - 1) folder += '\\';
    return folder;
}

}  // namespace quavio::playcore
