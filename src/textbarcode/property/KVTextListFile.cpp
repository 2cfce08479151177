#include "textbarcode/property/KVTextListFile.h"

#include <cstdint>

#include "foundation/util/KVCharConversion.h"
#include "platform/files/KVFile.h"
#include "platform/text/KVCodePage.h"
#include "platform/win/KVOpenFileDialog.h"

namespace KV::tb {

namespace {

// Lists are read whole; a bigger file is no text list.
constexpr size_t kMaxListBytes = 64u << 20;
// The reading buffer of one piece: 1023 bytes and the terminator.
constexpr size_t kPieceBytes = 1023;
constexpr char kFilter[] = "Text files (*.txt)\0*.txt\0";
constexpr size_t kFileBufferSize = 260;

}  // namespace

bool ReadTextList(const std::string& path, std::vector<std::u16string>& entries) {
  std::vector<uint8_t> bytes;
  if (!kvp::ReadWholeFile(kvp::NarrowToUtf8(path), bytes, kMaxListBytes)) return false;
  size_t at = 0;
  while (at < bytes.size()) {
    // One piece: up to a line feed (kept) or the buffer's size.
    size_t end = at;
    while (end < bytes.size() && end - at < kPieceBytes) {
      if (bytes[end++] == '\n') break;
    }
    std::string piece(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(end));
    at = end;
    // The line break goes, carriage return included.
    while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.pop_back();
    if (piece.empty()) continue;
    std::u16string entry;
    KV::GetWideByteChar(piece.c_str(), entry);
    entries.push_back(std::move(entry));
  }
  return true;
}

bool ChooseTextList(std::vector<std::u16string>& entries) {
  return ChooseTextFile(kFilter, kvp::OFN_PATHMUSTEXIST | kvp::OFN_FILEMUSTEXIST, entries);
}

bool ChooseTextFile(const char* filter, uint32_t flags, std::vector<std::u16string>& entries) {
  char file[kFileBufferSize] = {};
  kvp::OPENFILENAMEA request;
  // The headless window system keeps no active window: the chooser has no owner.
  request.hwndOwner = nullptr;
  request.lpstrFilter = filter;
  request.lpstrFile = file;
  request.nMaxFile = static_cast<DWORD>(kFileBufferSize);
  request.Flags = flags;
  if (!kvp::GetOpenFileNameA(&request)) return false;
  ReadTextList(file, entries);
  return true;
}

}  // namespace KV::tb
