/*
 * Checks the order in which an application ends its parts and what its links lead to. Small
 * subclasses write a line to the shared g_log when they are released or destroyed. The command and
 * the property manager also note whether the plug-in library is still mapped at that moment, so
 * one log shows both the order and the time of unloading. The tests that read g_log clear it
 * first, because it outlives a single test.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "database/entities/IKVDbPoint.h"
#include "database/property/IKVPropertyEditManager.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "document/app/IKVApplication.h"
#include "document/command/IKVCmdManager.h"
#include "document/command/IKVCommand.h"
#include "document/doc/CKVDocManager.h"
#include "document/doc/IKVDocManager.h"
#include "document/doc/IKVDocument.h"
#include "document/plugin/IKVExtendObjectDllManager.h"

namespace {

std::vector<std::string> g_log;

// RTLD_NOLOAD asks for the library without loading it, so the check can't bring it in by itself. A
// successful call still adds a reference; without the dlclose the later unload would not take the
// library out.
bool PluginMapped() {
  void* handle = ::dlopen(kvtest_plugin_a_FILE, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

class LoggedPoint : public IKVDbPoint {
 public:
  ~LoggedPoint() override { g_log.push_back("entity"); }
};

class LoggedCommand : public IKVCommand {
 public:
  void OnCreate(IKVApplication*) override {}
  void OnClick() override {}
  // Logs first, then deletes itself, so whoever calls this must not touch the command afterwards.
  void Release() override {
    g_log.push_back(std::string("command") + (PluginMapped() ? " plugin mapped" : ""));
    delete this;
  }
  bool GetEnabled() override { return true; }
  bool GetChecked() override { return false; }
  int GetCategory(char* b) override { return Copy(b); }
  int GetName(char* b) override { return Copy(b); }
  IKVTool* GetTool() override { return nullptr; }
  void* GetRawObject() override { return this; }

 private:
  static int Copy(char* b) {
    b[0] = '\0';
    return 0;
  }
};

class LoggedPropertyManager : public IKVPropertyEditManager {
 public:
  explicit LoggedPropertyManager(std::string name) : name_(std::move(name)) {}
  void Release() override {
    g_log.push_back(name_ + (PluginMapped() ? " plugin mapped" : ""));
    delete this;
  }

 private:
  std::string name_;
};

}  // namespace

TEST(Application, EndsDocumentsThenCommandsThenPlugInsThenThePropertyWindow) {
  g_log.clear();
  auto* app = new IKVApplication;
  ASSERT_NE(app->GetDocManager(), nullptr);
  EXPECT_EQ(app->GetDocManager()->GetDocumentCount(), 0);
  EXPECT_EQ(app->GetDocManager()->GetActiveDocument(), nullptr);
  EXPECT_EQ(app->GetPropertyManager(), nullptr);
  ASSERT_TRUE(app->GetExtendObjectDllManager()->LoadPlug(kvtest_plugin_a_FILE));
  IKVDocument* document = app->GetDocManager()->NewDocument(false);
  document->GetDatabase()->GetShapeTable()->Add(new LoggedPoint, true);
  app->GetCmdManager()->Add(new LoggedCommand, 1);
  app->SetPropertyManager(new LoggedPropertyManager("property"));
  app->Release();
  // The command still finds the plug-in mapped and the property manager no longer does, so the
  // library goes between these two. The entity comes before both, because it dies with its
  // document.
  EXPECT_EQ(g_log, (std::vector<std::string>{"entity", "command plugin mapped", "property"}));
  EXPECT_FALSE(PluginMapped());
}

TEST(Application, APropertyWindowIsReleasedOnceWhenReplaced) {
  g_log.clear();
  IKVApplication app;
  auto* first = new LoggedPropertyManager("first");
  app.SetPropertyManager(first);
  // Setting the manager that is already set must not release it, or the application would keep a
  // pointer to a deleted object.
  app.SetPropertyManager(first);
  EXPECT_TRUE(g_log.empty());
  app.SetPropertyManager(new LoggedPropertyManager("second"));
  EXPECT_EQ(g_log, (std::vector<std::string>{"first"}));
  app.SetPropertyManager(nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(app.GetPropertyManager(), nullptr);
}

TEST(Application, DocumentsReachTheApplicationsManagers) {
  IKVApplication app;
  IKVDocument* document = app.GetDocManager()->NewDocument(false);
  EXPECT_EQ(app.GetDocManager()->GetImpl()->GetApplication(), app.GetImpl());
  EXPECT_EQ(document->GetDatabase()->GetRefExtendObjectManager(), app.GetExtendObjectDllManager());
  // A document made outside an application has no plug-in manager to refer to.
  IKVDocument alone;
  EXPECT_EQ(alone.GetDatabase()->GetRefExtendObjectManager(), nullptr);
}
