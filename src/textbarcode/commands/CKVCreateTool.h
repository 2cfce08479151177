#pragma once
// What the create tools share: the application they were given, their name,
// category, settings section and cursor, and the placing of new entities
// in the active document (added on the current layer, selected alone, one
// create operation, the element event, a part redraw, then the host's
// "Select" tool of "Edit").
#include <string>
#include <vector>

class IKVApplication;
class IKVBound;
class IKVDbEntity;
class IKVDocument;

namespace KV::tb {

class CKVCreateTool {
 public:
  CKVCreateTool(const char* category, const char* name);
  CKVCreateTool(const CKVCreateTool&) = delete;
  CKVCreateTool& operator=(const CKVCreateTool&) = delete;
  virtual ~CKVCreateTool() = default;

  void OnCreate(IKVApplication* app) { app_ = app; }
  IKVApplication* GetApplication() const { return app_; }
  // The text with its terminator into buffer; its length.
  int GetCategory(char* buffer) const;
  int GetName(char* buffer) const;
  long GetCursor() const;
  virtual short OnMouseDown(long button, long flags, long x, long y) = 0;

 protected:
  // Whether the setting key of the tool's section (its name) is set; a
  // missing key is written with its default.
  bool IsSet(const char* key, const char* defaultValue) const;
  // The active document of the application, or null.
  IKVDocument* ActiveDocument() const;
  // A window pixel of the document's view as a map point.
  static void ToMap(IKVDocument* document, long x, long y, double& mx, double& my);
  // Adds the entities (the drawing owns them from then on) and finishes the
  // placing; bound is the area to redraw (may be null).
  void Place(IKVDocument* document, const std::vector<IKVDbEntity*>& entities,
             IKVBound* bound) const;

 private:
  IKVApplication* app_ = nullptr;
  std::string category_;
  std::string name_;
  long cursor_;
};

}  // namespace KV::tb
