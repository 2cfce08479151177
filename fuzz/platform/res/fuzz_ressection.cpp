// A resource section: the first four bytes are the section's address, the
// rest its bytes. Every resource found is parsed as the template its type
// names, and the module's lookups run over it.
#include <cstdint>
#include <vector>

#include "KVFuzzSupport.h"
#include "platform/res/KVResDialog.h"
#include "platform/res/KVResMenu.h"
#include "platform/res/KVResSection.h"
#include "platform/res/KVResStringBlock.h"
#include "platform/res/KVResourceModule.h"

using namespace kvp::res;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint32_t rva = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                       (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
  const auto module = ResourceModule::FromSection(std::vector<uint8_t>(data + 4, data + size), rva);
  if (!module) return 0;
  for (const ResourceRef& ref : module->Resources()) {
    kvfuzz::Check(ref.offset <= size - 4 && ref.size <= size - 4 - ref.offset,
                  "a resource lies inside its section");
    const uint8_t* bytes = module->Data(ref);
    if (!ref.type.isId) continue;
    if (ref.type.id == kTypeString) {
      StringBlock block;
      ParseStringBlock(bytes, ref.size, block);
    } else if (ref.type.id == kTypeDialog) {
      DialogTemplate dialog;
      ParseDialogTemplate(bytes, ref.size, dialog);
    } else if (ref.type.id == kTypeMenu) {
      MenuTemplate menu;
      ParseMenuTemplate(bytes, ref.size, menu);
    }
    if (ref.name.isId) {
      module->FindBest(ref.type, ref.name, kLangChinesePRC);
      if (ref.type.id == kTypeString) module->LoadString(FirstIdOfBlock(ref.name.id) + 3, ref.language);
    }
  }
  module->Types();
  module->LoadString(1, kLangEnglishUS);
  return 0;
}
