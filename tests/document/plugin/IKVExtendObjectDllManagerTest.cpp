/*
 * Loads small plug-in libraries into an entity plug-in manager and checks who answers a request
 * for a class name, which libraries are refused, and how long a library stays mapped. The helpers
 * turn a created entity into its class name and ask the dynamic loader whether a library is
 * present. The last test reaches the manager through the entity factory, which needs the global
 * pointer set first and cleared before the local manager is destroyed.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/KVTestSupport.h"
#include "database/base/KVDbBase.h"
#include "database/entity/IKVDbEntity.h"
#include "database/store/KVDbEntityFactory.h"
#include "document/plugin/IKVExtendObjectDllManager.h"
#include "platform/files/KVPaths.h"

namespace {

bool Mapped(const char* path) {
  // RTLD_NOLOAD yields a handle only for a library that is already loaded, so asking does not load
  // it. A successful call still adds a reference, which the dlclose below gives back.
  void* handle = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

// Takes over the caller's reference: the name is copied first because the entity may be gone after
// Release. A null entity becomes the text "null", so both outcomes compare as strings.
std::string ClassOf(IKVDbEntity* entity) {
  if (entity == nullptr) return "null";
  const std::string name = entity->GetClassNameA();
  entity->Release();
  return name;
}

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

TEST(ExtendObjectDllManager, PlugInsAreAskedInLoadOrderAndTheFirstAnswerWins) {
  IKVExtendObjectDllManager manager;
  EXPECT_EQ(ClassOf(manager.CreateObject("KVTestPluginA")), "null");
  ASSERT_TRUE(manager.LoadPlug(kvtest_plugin_a_FILE));
  ASSERT_TRUE(manager.LoadPlug(kvtest_plugin_b_FILE));
  EXPECT_EQ(ClassOf(manager.CreateObject("KVTestPluginB")), "KVTestPluginB");
  EXPECT_EQ(ClassOf(manager.CreateObject("KVTestPluginA")), "KVTestPluginA");
  EXPECT_EQ(ClassOf(manager.CreateObject("Unknown")), "null");
  ASSERT_TRUE(manager.LoadPlug(kvtest_plugin_all_FILE));
  // The catch-all plug-in was loaded last, so B still answers for its own name and the catch-all
  // gets just what A and B decline.
  EXPECT_EQ(ClassOf(manager.CreateObject("KVTestPluginB")), "KVTestPluginB");
  EXPECT_EQ(ClassOf(manager.CreateObject("Unknown")), "KVTestPluginAll");
  EXPECT_EQ(ClassOf(manager.CreateObject(nullptr)), "null");
}

TEST(ExtendObjectDllManager, ALibraryWithoutTheEntryPointIsRefusedAndClosed) {
  IKVExtendObjectDllManager manager;
  EXPECT_FALSE(manager.LoadPlug(kvtest_plugin_noentry_FILE));
  EXPECT_FALSE(Mapped(kvtest_plugin_noentry_FILE));
  EXPECT_FALSE(manager.LoadPlug("/nonexistent/libnothing.so"));
  EXPECT_FALSE(manager.LoadPlug(""));
  EXPECT_FALSE(manager.LoadPlug(nullptr));
}

TEST(ExtendObjectDllManager, ABareNameIsNotLookedUpInTheCurrentFolder) {
  kvtest::TempDir dir;
  const std::string name = "libkvtest_copy_plugin.so";
  std::filesystem::copy_file(kvtest_plugin_a_FILE, dir.File(name));
  const std::string before = std::filesystem::current_path().string();
  // The working folder belongs to the whole process, so it must be put back. The checks before
  // that use EXPECT, which lets the restoring call run even when one fails.
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  IKVExtendObjectDllManager manager;
  EXPECT_FALSE(manager.LoadPlug(name.c_str()));
  // With a slash in it the name is a path, which dlopen resolves against the current folder; a
  // bare name goes through the loader's search paths instead.
  EXPECT_TRUE(manager.LoadPlug(("./" + name).c_str()));
  ASSERT_EQ(::chdir(before.c_str()), 0);
}

TEST(ExtendObjectDllManager, UnloadingStopsAskingButKeepsTheCodeOfLiveEntities) {
  IKVDbEntity* survivor = nullptr;
  {
    IKVExtendObjectDllManager manager;
    ASSERT_TRUE(manager.LoadPlug(kvtest_plugin_a_FILE));
    survivor = manager.CreateObject("KVTestPluginA");
    ASSERT_NE(survivor, nullptr);
    EXPECT_FALSE(manager.UnLoadPlug("/no/such/plugin.so"));
    // The match tolerates a different letter case and an added extension. The exact path fails on
    // the next line because the plug-in is already off the list.
    EXPECT_TRUE(manager.UnLoadPlug((Upper(kvtest_plugin_a_FILE) + ".extra").c_str()));
    EXPECT_FALSE(manager.UnLoadPlug(kvtest_plugin_a_FILE));
    EXPECT_EQ(manager.CreateObject("KVTestPluginA"), nullptr);
    EXPECT_TRUE(Mapped(kvtest_plugin_a_FILE));
    EXPECT_STREQ(survivor->GetClassNameA(), "KVTestPluginA");
    // The entity's code lives in the plug-in, so it has to be released before the manager's scope
    // ends and the library is unmapped.
    survivor->Release();
  }
  EXPECT_FALSE(Mapped(kvtest_plugin_a_FILE));
}

TEST(ExtendObjectDllManager, TheEntityFactoryAsksTheGlobalManagerForUnknownNames) {
  IKVExtendObjectDllManager manager;
  ASSERT_TRUE(manager.LoadPlug(kvtest_plugin_b_FILE));
  EXPECT_EQ(ClassOf(KV::CreateDbEntityByClassName(nullptr, "KVTestPluginB")), "null");
  KV::SetGlobalExtendObjectDllManager(&manager);
  EXPECT_EQ(ClassOf(KV::CreateDbEntityByClassName(nullptr, "KVTestPluginB")), "KVTestPluginB");
  EXPECT_EQ(ClassOf(KV::CreateDbEntityByClassName(nullptr, "IKVDbPoint")), "IKVDbPoint");
  // The manager is a local object, so the global pointer must not outlive this test.
  KV::SetGlobalExtendObjectDllManager(nullptr);
}
