#pragma once
// Text-list files: plain text, one entry a line, read into replace lists.
#include <cstdint>
#include <string>
#include <vector>

namespace KV::tb {

// The lines of the file (narrow path in the system code page) as UTF-16
// entries: read in pieces of at most 1023 bytes a line, the line break
// (line feed and carriage return) taken off each piece, empty pieces
// skipped. False, with nothing appended, when the file cannot be read.
bool ReadTextList(const std::string& path, std::vector<std::u16string>& entries);

// Asks for a text file with the open-file dialog (no owner window, filter
// "Text files (*.txt)", the path and the file must exist) and appends its
// lines; false when no file was chosen.
bool ChooseTextList(std::vector<std::u16string>& entries);
// The same with the caller's filter (pairs of zero-terminated texts ending
// in an empty one) and open-file flags.
bool ChooseTextFile(const char* filter, uint32_t flags, std::vector<std::u16string>& entries);

}  // namespace KV::tb
