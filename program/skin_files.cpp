#include "program/skin_files.h"

#include "common/paths.h"
#include "common/utilities.h"
#include "program/core/skin_slot.h"

namespace quavio {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart < (256LL << 20);
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() ||
             (ReadFile(f, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) &&
              read == bytes.size());
    }
    CloseHandle(f);
    return ok;
}

std::string ChooseSkinPicture(HWND owner) {
    return OpenFileDlg("选择一张图片做皮肤", "图片文件|*.png;*.jpg;*.jpeg;*.bmp", owner,
                       ProgramFolder() + "\\diy\\");
}

std::string StoreSkinInSlot(const std::string& chosen, const std::string& bytes) {
    const std::string folder = ProgramFolder() + "\\image\\";
    EnsureFolder(ProgramFolder() + "\\image");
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
    if (!CopyFileA(chosen.c_str(), target.c_str(), FALSE)) return std::string();
    return target;
}

}  // namespace quavio
