// Text rules of the playlist: which addresses are local paths, which files
// each way of adding accepts, and the name parts of a path. GBK text; every
// search honours lead bytes. Platform-free.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace quavio::playlist {

// Second and third characters are ":\".
bool IsDrivePath(const std::string& address);
// First four characters, in lower case, are "http".
bool IsHttpAddress(const std::string& address);
// http:// or https:// (any case): the only addresses handed to the shell.
bool IsWebAddress(const std::string& address);

// Up to and including the last backslash; "" when there is none.
std::string DirOf(const std::string& path);
// The file name part (after the last '\', '/' or ':'), without its extension.
std::string FileTitle(const std::string& path);
// The extension with its dot ("" when none): the last '.' of the file name
// with no blank after it.
std::string FileExtension(const std::string& path);

// The add-files step (both dialogs): lower-case extension .mp3 .m4a .flac .wav.
bool AddStepTakes(const std::string& path);
// The folder import: the name's last four characters are exactly
// ".mp3", ".m4a", "flac" or ".wav" (case-sensitive).
bool FolderImportTakes(const std::string& name);
// Dropped files: last three characters mp3, m4a or ape, or last four flac,
// in any case.
bool DropTakes(const std::string& path);
// A file 删除这首的文件 may delete: a drive path with an accepted audio extension.
bool DeletableSongFile(const std::string& address);

// Splits at CRLF; empty pieces are dropped.
std::vector<std::string> SplitLines(const std::string& text);

// The random row of mode 1: (tsc * 23 + 7) mod 2^32, unsigned remainder by
// the row count, plus 1.
int RandomRow(uint32_t tsc, int row_count);

}  // namespace quavio::playlist
