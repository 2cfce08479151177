// An INI file read from a temporary file: its sections and keys are listed
// and read, a key is set, and the file is saved and read again; what was set
// must read back.
#include <cstdint>
#include <string>

#include "KVFuzzSupport.h"
#include "platform/files/KVIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kvfuzz::WriteTempFile("settings.ini", data, size);
  kvp::IniFile ini(path);
  if (!ini.Load()) return 0;
  std::string firstSection = "Fuzz";
  std::string firstKey = "Key";
  const auto sections = ini.Sections();
  if (!sections.empty()) firstSection = sections.front();
  for (const std::string& section : sections) {
    for (const std::string& key : ini.Keys(section)) ini.Get(section, key);
  }
  const auto keys = ini.Keys(firstSection);
  if (!keys.empty()) firstKey = keys.front();
  ini.Get(firstSection, firstKey);
  ini.Set(firstSection, "NewKey", "new\r\nvalue");
  ini.Set("New Section", firstKey, "x");
  ini.RemoveKey(firstSection, firstKey);
  if (!ini.Save()) return 0;

  kvp::IniFile back(path);
  kvfuzz::Check(back.Load(), "a saved file loads");
  const auto value = back.Get("New Section", firstKey);
  kvfuzz::Check(value && *value == "x", "a key set in a new section reads back");
  return 0;
}
