// A module file (PE32, PE32+ or ELF) read from a temporary file: the program
// file readers, the module over what they find, and the language-file
// generator walking its string tables, dialogs and menus.
#include <cstdint>
#include <vector>

#include "KVFuzzSupport.h"
#include "foundation/resources/IKVLanguageFileManager.h"
#include "platform/res/KVElfFile.h"
#include "platform/res/KVPeFile.h"
#include "platform/res/KVResourceModule.h"

using namespace kvp::res;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kvfuzz::WriteTempFile("module.bin", data, size);
  std::vector<uint8_t> section;
  uint32_t rva = 0;
  if (ReadPeResources(path, section, rva) == PeResult::kOk) {
    kvfuzz::Check(section.size() <= size, "a resource section comes from the file");
  }
  std::vector<uint8_t> elf;
  if (ReadElfSection(path, kResourceSectionName, elf) == ElfResult::kOk) {
    kvfuzz::Check(elf.size() <= size, "an ELF section comes from the file");
  }
  if (!ResourceModule::LoadFile(path)) return 0;

  const std::string languages = kvfuzz::TempFolder() + "languages.ini";
  IKVLanguageFileManager manager;
  manager.SetLanguageFileManagerParam("KV", path, languages, size % 2 == 0);
  manager.CreateLanguageFile();
  manager.BeginModifyResource();
  std::vector<ItemData> items;
  manager.GetStringTableResource(items);
  manager.GetDialogResource(items);
  manager.GetMenuResource(items);
  manager.EndModifyResource();
  return 0;
}
