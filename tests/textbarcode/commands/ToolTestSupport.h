#pragma once
// Helpers of the create-tool tests: an application with one document whose
// view draws into a headless 400 x 400 window showing map units 0..200
// (two pixels a unit, y up), the library's folder redirected to a folder of
// the test's own (its settings file), a "Select" tool of "Edit" to hand over
// to, and the window messages a host passes to the command manager.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/view/IKVView.h"
#include "document/app/IKVApplication.h"
#include "document/command/IKVCmdManager.h"
#include "document/command/IKVTool.h"
#include "document/doc/IKVDocManager.h"
#include "document/doc/IKVDocument.h"
#include "document/doc/IKVDocumentEvent.h"
#include "document/selection/IKVSelection.h"
#include "document/undo/IKVUndoRedoStack.h"
#include "foundation/settings/KVSettingsFile.h"
#include "platform/KVWinTypes.h"
#include "platform/files/KVPaths.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindows.h"

namespace tooltest {

using Lines = std::vector<std::string>;

// The host's select tool: it only answers its name.
class SelectTool : public IKVTool {
 public:
  void OnCreate(IKVApplication*) override {}
  void OnClick() override {}
  void Release() override { delete this; }
  bool GetEnabled() override { return true; }
  bool GetChecked() override { return false; }
  int GetCategory(char* b) override { return Copy("Edit", b); }
  int GetName(char* b) override { return Copy("Select", b); }
  IKVTool* GetTool() override { return this; }
  void* GetRawObject() override { return this; }
  short OnMouseDown(long, long, long, long) override { return 0; }
  short OnMouseUp(long, long, long, long) override { return 0; }
  void OnMouseMove(long, long, long, long) override {}
  short OnKeyDown(long, long) override { return 0; }
  short OnKeyUp(long, long) override { return 0; }
  short OnDblClick() override { return 0; }
  long GetCursor() override { return 0; }
  void Refresh(long) override {}
  void Deactivate() override {}

 private:
  static int Copy(const char* text, char* b) {
    return static_cast<int>(std::strlen(std::strcpy(b, text)));
  }
};

// The element events of a document, one line each.
class ElementLog : public IKVDocumentEvent {
 public:
  Lines events;
  bool BeginReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool BeginWriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool ReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool WriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  void LayerEvent(IKVDocument*, IKVLayer**, long, IKVDocument::DocEventType) override {}
  void ElementEvent(IKVDocument*, long* ids, long n, IKVDocument::DocEventType type,
                    long extra) override {
    std::string line = "element";
    for (long i = 0; i < n; ++i) line += " " + std::to_string(ids[i]);
    events.push_back(line + " type " + std::to_string(type) + " " + std::to_string(extra));
  }
  void MapChanged(IKVDocument*, IKVDocument::DocEventType, long) override {}
};

class ToolFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kvp::OverrideFolders(dir.Path(), dir.Path());
    document = app.GetDocManager()->NewDocument(false);
    window_ = kvp::CreateWindowEx(0, "STATIC", "", 0, 0, 0, 400, 400, nullptr, 0);
    IKVDisplay* display = document->GetView()->GetDisplay();
    display->PutHWnd(static_cast<long>(reinterpret_cast<intptr_t>(window_)));
    display->GetDisplayTransform()->SetFrame(0, 400, 0, 400);
    display->GetDisplayTransform()->SetVisibleBounds(0, 200, 0, 200);
    document->AddEvent(&log);
    select = new SelectTool();
    app.GetCmdManager()->Add(select, 1);
  }
  void TearDown() override {
    document->RemoveEvent(&log);
    document->GetView()->GetDisplay()->PutHWnd(0);
    kvp::DestroyWindow(window_);
    kvp::OverrideFolders("", "");
  }

  // Registers the tool and makes it current, as a host does.
  void Use(IKVTool* tool) {
    app.GetCmdManager()->Add(tool, 2);
    tool->OnCreate(&app);
    app.GetCmdManager()->PutCurrentTool(tool);
  }
  // A press of the left (or right) button at window pixel (x, y).
  short Press(long x, long y, bool right = false) {
    return app.GetCmdManager()->TranslateMsg(
        0, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0,
        KV_MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  IKVDatabase* Database() { return document->GetDatabase(); }
  IKVSelection* Selection() { return document->GetView()->GetSelection(); }
  long DrawingCount() { return Database()->GetSystemTable()->GetCount(); }
  IKVDbEntity* Drawn(long index) {
    return Database()->GetShapeTable()->FindObject(Database()->GetSystemTable()->GetID(index));
  }
  // The window's update rectangle, then validated; all zero for none.
  RECT TakeUpdate() {
    RECT r{0, 0, 0, 0};
    if (!kvp::GetUpdateRect(window_, &r, nullptr)) r = RECT{0, 0, 0, 0};
    kvp::ValidateRect(window_, nullptr);
    return r;
  }
  std::string Setting(const char* section, const char* key) {
    return KV::KVGetProfileString((dir.Path() + "syscfg.INI").c_str(), section, key, "(none)");
  }

  // The drawing window, which the rubber bound tracks the mouse on.
  HWND Window() const { return window_; }

  kvtest::TempDir dir;
  IKVApplication app;
  IKVDocument* document = nullptr;
  ElementLog log;
  SelectTool* select = nullptr;

 private:
  HWND window_ = nullptr;
};

}  // namespace tooltest
