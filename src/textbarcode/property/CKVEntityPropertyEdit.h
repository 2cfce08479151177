#pragma once
// The property-sheet adapter every text and barcode sheet derives from: the
// protocol with the host's sheet (document, manager, remembered page,
// UpdateData, OnDataChange), the page "BASIC" (size, position, base point,
// array copies), the rows of the entity's content, and the common end of an
// applied change (the map-changed event and a redraw of the bounds before
// and after it). A sheet names its own pages, builds them and applies
// their rows.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "database/property/IKVPropertyEdit.h"
#include "textbarcode/property/KVContentRows.h"

class CKVTextContext;
class IKVBound;
class IKVDbEntity;
class IKVDocument;
class IKVPropertyEditManager;

namespace KV::tb {

class CKVEntityPropertyEdit : public IKVPropertyEdit {
 public:
  void SetRefDocument(IKVDocument* document) override { document_ = document; }
  void SetFoucs(IKVPropertyEditManager* manager) override { manager_ = manager; }
  void LostFocus() override {}
  void UpdateData(bool selectOnly) override;
  void OnDataChange(long kind, const char* page, const char* key, const char* value) override;
  void SetActivePage(const char* page) override { activePage_ = page ? page : ""; }
  ~CKVEntityPropertyEdit() override;

  bool GetLockScale() const { return lockScale_; }
  int GetBasePoint() const { return basePoint_; }

  static constexpr char kBasicPage[] = "BASIC";

 protected:
  explicit CKVEntityPropertyEdit(KVContentVariant variant);

  // The exported entity the sheet shows.
  virtual IKVDbEntity* Entity() const = 0;
  virtual CKVTextContext* Content() const = 0;
  // The sheet's own pages after "BASIC", the main page first.
  virtual std::vector<std::string> OwnPages() const = 0;
  virtual void BuildOwnPage(const std::string& page) = 0;
  // Applies one row of an own page.
  virtual KVRowResult ApplyOwnRow(const std::string& page, const std::string& key,
                                  const char* value) = 0;
  // Lays the entity out again after an applied change.
  virtual void Regenerate() = 0;

  IKVPropertyEditManager* Manager() const { return manager_; }
  // The page emptied, built again and the row made active.
  void RebuildPage(const std::string& page, const std::string& key);
  // The content rows on page, and a content key applied to them (then the
  // page is built again where the rows change).
  void BuildContentRows(const std::string& page);
  KVRowResult ApplyContentRow(const std::string& page, const std::string& key,
                              const char* value);
  // SetAttribValue of the number in "%.4f" or "%d".
  void Show(const std::string& page, const std::string& key, double value) const;
  void ShowCount(const std::string& page, const std::string& key, long value) const;
  // The size typed into a row, false when it is below 0.01; the count, false
  // when it is below 0. A refused value shows old again.
  bool Typed(const std::string& page, const std::string& key, const char* value, double old,
             double& typed) const;
  bool Typed(const std::string& page, const std::string& key, const char* value, int32_t old,
             int32_t& typed) const;
  // A typed size or count handed to the entity's setter, or refused.
  template <class Entity, class Value>
  KVRowResult ApplyTyped(const std::string& page, const std::string& key, const char* value,
                         std::common_type_t<Value> old, Entity& entity,
                         void (Entity::*set)(Value)) const {
    Value typed{};
    if (!Typed(page, key, value, old, typed)) return KVRowResult::kRefused;
    (entity.*set)(typed);
    return KVRowResult::kApplied;
  }

 private:
  void BuildBasicPage();
  void ApplyBasicRow(const std::string& key, const char* value, IKVBound* before);
  // "BOUNDWIDTH" (width true) or "BOUNDHEIGHT".
  bool ApplyBoundSize(bool width, const char* value);
  void ShowBasePoint(IKVBound* plain) const;
  // The four bound and position rows of "BASIC" for a page the sheet does
  // not have, then the whole view redrawn.
  void SendBasicRows();
  // The map-changed event and a redraw of before united with the bound now.
  void CommonEnd(IKVBound* before);
  void FireModified();
  bool OwnsPage(const std::string& page) const;

  IKVDocument* document_ = nullptr;
  IKVPropertyEditManager* manager_ = nullptr;
  std::string activePage_;
  KVContentRows content_;
  bool lockScale_ = true;
  int basePoint_ = 2;
};

}  // namespace KV::tb
