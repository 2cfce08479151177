#pragma once
// Helpers of the property-sheet tests: a host sheet that records every call
// as a line, a document listener that records the change events, and a
// document whose view draws into a headless window, so a part redraw shows
// as the window's update rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/entity/IKVDbEntity.h"
#include "database/property/IKVPropertyEdit.h"
#include "database/property/IKVPropertyEditManager.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/view/IKVView.h"
#include "document/doc/IKVDocument.h"
#include "document/doc/IKVDocumentEvent.h"
#include "geometry/curves/IKVBound.h"
#include "platform/win/KVUpdateRegion.h"
#include "platform/win/KVWindows.h"

namespace sheettest {

using Lines = std::vector<std::string>;

inline std::string Str(const char* text) { return text ? text : "(null)"; }

// The host's sheet: each call one line, "call page key label value".
class RecordingManager : public IKVPropertyEditManager {
 public:
  Lines calls;

  // The lines that start with prefix.
  Lines Starting(const std::string& prefix) const {
    Lines out;
    for (const std::string& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
  }
  // The keys of the value rows of page, in order.
  Lines Keys(const std::string& page) const {
    Lines out;
    for (const std::string& c : calls) {
      for (const char* call : {"AddStringValue ", "AddCheck ", "AddList ", "AddMultiString ",
                               "AddButton "}) {
        const std::string head = std::string(call) + page + " ";
        if (c.compare(0, head.size(), head) == 0) {
          const std::string rest = c.substr(head.size());
          out.push_back(rest.substr(0, rest.find(' ')));
        }
      }
    }
    return out;
  }

  void SetActivePage(const char* page) override { Log("SetActivePage " + Str(page)); }
  short AddPage(const char* page, const char* caption) override {
    return Log("AddPage " + Str(page) + " " + Str(caption));
  }
  short AddTitle(const char* page, const char* caption) override {
    return Log("AddTitle " + Str(page) + " " + Str(caption));
  }
  short AddStringValue(const char* page, const char* key, const char* caption,
                       const char* value) override {
    return Log("AddStringValue " + Str(page) + " " + Str(key) + " " + Str(caption) + " = " +
               Str(value));
  }
  short AddCheck(const char* page, const char* key, const char* caption, bool value) override {
    return Log("AddCheck " + Str(page) + " " + Str(key) + " " + Str(caption) + " = " +
               (value ? "1" : "0"));
  }
  short AddList(const char* page, const char* key, const char* caption, const char** items,
                long count, const char* value) override {
    std::string list;
    for (long i = 0; i < count; ++i) list += (i ? "|" : "") + Str(items[i]);
    return Log("AddList " + Str(page) + " " + Str(key) + " " + Str(caption) + " [" + list +
               "] = " + Str(value));
  }
  short AddMultiString(const char* page, const char* key, const char* caption,
                       const char* value) override {
    return Log("AddMultiString " + Str(page) + " " + Str(key) + " " + Str(caption) + " = " +
               Str(value));
  }
  short AddButton(const char* page, const char* key, const char* caption,
                  const char* text) override {
    return Log("AddButton " + Str(page) + " " + Str(key) + " " + Str(caption) + " = " + Str(text));
  }
  void SetAttribValue(const char* page, const char* key, const char* value) override {
    Log("SetAttribValue " + Str(page) + " " + Str(key) + " = " + Str(value));
  }
  void SetActiveAttrib(const char* page, const char* key) override {
    Log("SetActiveAttrib " + Str(page) + " " + Str(key));
  }
  void DeleteAttribPage(const char* page) override { Log("DeleteAttribPage " + Str(page)); }

 private:
  short Log(const std::string& line) {
    calls.push_back(line);
    return 0;
  }
};

// The change events of a document, one line each.
class EventLog : public IKVDocumentEvent {
 public:
  Lines events;
  bool BeginReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool BeginWriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool ReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool WriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  void LayerEvent(IKVDocument*, IKVLayer**, long, IKVDocument::DocEventType) override {}
  void ElementEvent(IKVDocument*, long* ids, long n, IKVDocument::DocEventType type,
                    long extra) override {
    events.push_back("element " + std::to_string(n ? ids[0] : -1) + " " + std::to_string(n) +
                     " " + std::to_string(type) + " " + std::to_string(extra));
  }
  void MapChanged(IKVDocument*, IKVDocument::DocEventType type, long extra) override {
    events.push_back("map " + std::to_string(type) + " " + std::to_string(extra));
  }
};

// A document with one entity, its sheet on a recording manager and its
// view on a 400 x 400 window that shows map units 0..200 (two pixels a unit).
class SheetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = kvp::CreateWindowEx(0, "STATIC", "", 0, 0, 0, 400, 400, nullptr, 0);
    IKVDisplay* display = document.GetView()->GetDisplay();
    display->PutHWnd(static_cast<long>(reinterpret_cast<intptr_t>(window_)));
    display->GetDisplayTransform()->SetFrame(0, 400, 0, 400);
    display->GetDisplayTransform()->SetVisibleBounds(0, 200, 0, 200);
    document.AddEvent(&log);
  }
  void TearDown() override {
    document.RemoveEvent(&log);
    document.GetView()->GetDisplay()->PutHWnd(0);
    kvp::DestroyWindow(window_);
  }

  // Adds the entity to the drawing and opens its sheet.
  IKVPropertyEdit* Open(IKVDbEntity* entity) {
    id = document.GetDatabase()->GetShapeTable()->Add(entity, true);
    IKVPropertyEdit* sheet = entity->GetPropertyEdit();
    sheet->SetRefDocument(&document);
    sheet->SetFoucs(&manager);
    return sheet;
  }

  // The window's update rectangle, then validated; all zero for none.
  RECT TakeUpdate() {
    RECT r{0, 0, 0, 0};
    if (!kvp::GetUpdateRect(window_, &r, nullptr)) r = RECT{0, 0, 0, 0};
    kvp::ValidateRect(window_, nullptr);
    return r;
  }
  // The update rectangle a part redraw of box gives.
  RECT UpdateOf(IKVBound* box) {
    TakeUpdate();
    document.GetView()->PartRefresh(box);
    return TakeUpdate();
  }
  void Clear() {
    manager.calls.clear();
    log.events.clear();
    TakeUpdate();
  }

  IKVDocument document;
  RecordingManager manager;
  EventLog log;
  long id = -1;

 private:
  HWND window_ = nullptr;
};

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace sheettest
