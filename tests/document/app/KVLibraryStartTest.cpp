/*
 * Checks what is ready once the library is loaded: its instance handle, its resources in the
 * lookup chain, the scoped switch of the current resources, and the language file beside the
 * executable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/app/CKVApp.h"
#include "document/app/CKVResourceSwitch.h"
#include "foundation/resources/KVResourceManager.h"
#include "platform/files/KVPaths.h"
#include "platform/res/KVResName.h"
#include "platform/res/KVResourceChain.h"

TEST(LibraryStart, TheInstanceIsKnownAndTheLibrarysResourcesJoinTheChain) {
  HINSTANCE instance = KV::doc::GetLibraryInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance, kvp::res::LibraryInstance());
  EXPECT_EQ(kvp::res::ModuleOfInstance(instance), kvp::res::OwnResources());
  // String block 3839 holds the ids 61424 to 61439.
  const kvp::res::ChainedResource found = kvp::res::FindResourceInChain(
      kvp::res::ResName::Id(kvp::res::kTypeString), kvp::res::ResName::Id(3839),
      kvp::res::kLangEnglishUS);
  EXPECT_NE(found.ref, nullptr);
}

TEST(LibraryStart, TheResourceSwitchMakesTheLibrarysResourcesCurrentForItsScope) {
  // Read before the scope opens, because the destructor of the switch has to put back this handle
  // and not some fixed default.
  HINSTANCE before = kvp::res::GetResourceHandle();
  {
    const CKVResourceSwitch scope;
    EXPECT_EQ(kvp::res::GetResourceHandle(), KV::doc::GetLibraryInstance());
  }
  EXPECT_EQ(kvp::res::GetResourceHandle(), before);
}

TEST(LibraryStart, TheResourceManagerWritesTextsIntoTheLanguageFileBesideTheHost) {
  // The lookup has to come before the file is opened: asking for text 61415 is what makes its key
  // appear in language.ini.
  const std::string text = KV::GetResourceManager().GetResourceString(61415);
  EXPECT_FALSE(text.empty());
  std::ifstream in(kvp::ExecutableFolder() + "language.ini", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_NE(content.str().find("[KV_ResourceString]"), std::string::npos);
  EXPECT_NE(content.str().find("61415="), std::string::npos);
}
