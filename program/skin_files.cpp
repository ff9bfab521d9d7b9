#include "program/skin_files.h"

#include "common/file_io.h"
#include "common/paths.h"
#include "common/utilities.h"
#include "program/core/skin_slot.h"

namespace quavio {

bool ReadWholeFile(const std::string& path, std::string& bytes) { return ReadFileBytes(path, &bytes); }

std::string ChooseSkinPicture(HWND owner) {
    return OpenFileDlg("选择一张图片做皮肤", "图片文件|*.png;*.jpg;*.jpeg;*.bmp", owner,
                       ProgramFolder() + "\\diy\\");
}

std::string StoreSkinInSlot(const std::string& chosen, const std::string& bytes) {
    const std::string folder = DataRoot() + "\\image\\";
    EnsureFolder(DataRoot() + "\\image");
    auto slot_path = [&](int n) { return folder + std::to_string(n); };
    const int n = FindSkinSlot(
        [&](int k) -> std::optional<std::string> {
            std::string existing;
            if (!FileExists(slot_path(k))) return std::nullopt;
            // A slot that cannot be read is taken, but never the same picture.
            if (!ReadWholeFile(slot_path(k), existing)) return std::string(bytes.size() + 1, '\0');
            return existing;
        },
        bytes);
    const std::string target = slot_path(n);
    // The slot already holds the picture (the chosen file may be that very
    // slot, which cannot be copied onto itself).
    std::string held;
    if (FileExists(target) && ReadWholeFile(target, held) && held == bytes) return target;
    if (!CopyFileTo(chosen, target, true)) return std::string();
    return target;
}

}  // namespace quavio
