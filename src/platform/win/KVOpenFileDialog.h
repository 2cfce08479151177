#pragma once
// The open-file dialog. The headless window system has no file chooser of
// its own: GetOpenFileNameA hands the request to the chooser the host
// installs, which answers it modally (as the real dialog runs its own loop)
// and writes the chosen path into the request's buffer.
#include <functional>
#include <string>

#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"

namespace kvp {

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// The fields the library fills; the filter is pairs of zero-terminated
// texts (description, pattern) ending in an empty text.
struct OPENFILENAMEA {
  DWORD lStructSize = sizeof(OPENFILENAMEA);
  HWND hwndOwner = nullptr;
  const char* lpstrFilter = nullptr;
  DWORD nFilterIndex = 0;
  char* lpstrFile = nullptr;  // in: the initial name; out: the chosen path
  DWORD nMaxFile = 0;         // size of lpstrFile in bytes
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
};

// Answers a request: true with the chosen path (narrow text in the system
// code page) in path, false when the user cancels.
using FileChooser = std::function<bool(const OPENFILENAMEA& request, std::string& path)>;

// The chooser for every later request; an empty one cancels every request.
KV_API void SetOpenFileChooser(FileChooser chooser);

// 1 when a file was chosen and its path (with its terminator) fits the
// buffer; 0 for a cancel, a path too long, or a request without buffer.
KV_API BOOL GetOpenFileNameA(OPENFILENAMEA* request);

}  // namespace kvp
