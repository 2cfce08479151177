#pragma once
// The settings file "syscfg.INI" in the library's own folder, and the
// profile functions over any INI file. Reading a missing or empty key writes
// its default into the file; values are read with at most 254 characters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/KVExport.h"

namespace KV {

// The library's own folder (narrow text), ending in '/'.
KV_API std::string GetCurrentWorkPath();

// Writes section/key = value into the file (full path): text unchanged,
// integers "%d", bool and unsigned char "%d" of the byte, double "%f".
KV_API void KVWriteProfileString(const char* file, const char* section, const char* key,
                                 const char* value);
KV_API void KVWriteProfileString(const char* file, const char* section, const char* key,
                                 short value);
KV_API void KVWriteProfileString(const char* file, const char* section, const char* key,
                                 int value);
KV_API void KVWriteProfileString(const char* file, const char* section, const char* key,
                                 long value);
KV_API void KVWriteProfileString(const char* file, const char* section, const char* key,
                                 bool value);
KV_API void KVWriteProfileString(const char* file, const char* section, const char* key,
                                 unsigned char value);
KV_API void KVWriteProfileString(const char* file, const char* section, const char* key,
                                 double value);

// The value, or (when missing or empty) the default, which is then written.
KV_API std::string KVGetProfileString(const char* file, const char* section, const char* key,
                                      const char* defaultValue);
// Copies the value or the default into out; returns the number of
// characters read from the file, 0 when the default was used. The caller's
// buffer must hold 255 bytes and the default; prefer the sized form.
KV_API int KVGetProfileStringEx(const char* file, const char* section, const char* key,
                                const char* defaultValue, char* out);
// Sized form: copies at most outSize - 1 characters and the terminator; the
// result is the same count, never more than the characters copied.
KV_API int KVGetProfileStringEx(const char* file, const char* section, const char* key,
                                const char* defaultValue, char* out, size_t outSize);

// The settings file: booleans "1"/"0", integers "%d", doubles "%.10f".
KV_API void WriteMachineCompositeCFG(const char* section, const char* key, const char* value);
KV_API void WriteMachineCompositeCFG(const char* section, const char* key, short value);
KV_API void WriteMachineCompositeCFG(const char* section, const char* key, bool value);
KV_API void WriteMachineCompositeCFG(const char* section, const char* key, int value);
KV_API void WriteMachineCompositeCFG(const char* section, const char* key, long value);
KV_API void WriteMachineCompositeCFG(const char* section, const char* key, double value);

KV_API std::string GetMachineCompositeCFG(const char* section, const char* key,
                                          const char* defaultValue);
// Copies the text into out and returns its length in bytes. The caller's
// buffer must hold 255 bytes and the default; prefer the sized form.
KV_API int GetMachineCompositeCFG(const char* section, const char* key, const char* defaultValue,
                                  char* out);
// Sized form: copies at most outSize - 1 characters and the terminator;
// returns the length copied.
KV_API int GetMachineCompositeCFG(const char* section, const char* key, const char* defaultValue,
                                  char* out, size_t outSize);

// The same on another file of the library's folder, named by a bare file
// name; any other name is refused (nothing is written, the default is read).
KV_API void WriteMachineCompositeCFGExt(const char* fileName, const char* section,
                                        const char* key, const char* value);
KV_API std::string GetMachineCompositeCFGExt(const char* fileName, const char* section,
                                             const char* key, const char* defaultValue);

}  // namespace KV
