#pragma once
// Splitting of file paths (both '/' and '\\' separate), the file-existence
// test and the library's folder in UTF-16.
#include <cstddef>
#include <string>

#include "platform/KVExport.h"

namespace KV {

// The text before the last separator; empty without one.
KV_API std::string GetFileDirectory(const std::string& path);
// The text after the last separator; empty without one.
KV_API std::string GetFileName(const std::string& path);
// The text after the last "." of the file name (the whole path when it has
// no separator); empty without a dot.
KV_API std::string GetFileExt(const std::string& path);
// GetFileName without its last "." and what follows.
KV_API std::string GetFileTitle(const std::string& path);
// True when the file (narrow name in the system code page) can be opened
// for reading; false for a folder.
KV_API bool IsFileExisted(const char* fileName);

// The library's folder, ending in '/', as zero-terminated UTF-16 in a
// buffer of 256 units (longer folders give an empty text); returns its
// length in units. Prefer the sized form.
KV_API int GetModuleDirectoryW(char16_t* buffer);
// Sized form: an empty text and 0 when the folder and its terminator do not
// fit into size units.
KV_API int GetModuleDirectoryW(char16_t* buffer, size_t size);
// The folder as a string, without a length limit.
KV_API std::u16string GetModuleDirectoryW();

}  // namespace KV
