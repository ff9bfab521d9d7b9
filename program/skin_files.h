// Files of the custom skin: the picker dialog, reading a picture, and the
// image\<n> slot it is kept in.
#pragma once
#include <windows.h>

#include <string>

namespace quavio {

bool ReadWholeFile(const std::string& path, std::string& bytes);

// The open-file dialog of the skin button; empty when cancelled.
std::string ChooseSkinPicture(HWND owner);

// Copies the chosen picture into its image\<n> slot and returns the slot
// file's path, or empty when the copy failed.
std::string StoreSkinInSlot(const std::string& chosen, const std::string& bytes);

}  // namespace quavio
