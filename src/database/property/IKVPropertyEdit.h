#pragma once
// An entity's property page as the host sees it: the page fills the host's
// property window and takes edits back as (page, key, text value) triples.
// Every operation does nothing by default.
#include "platform/KVExport.h"

class IKVDocument;
class IKVPropertyEditManager;

class KV_API IKVPropertyEdit {
 public:
  IKVPropertyEdit() = default;
  IKVPropertyEdit(const IKVPropertyEdit&) = default;
  IKVPropertyEdit& operator=(const IKVPropertyEdit&) = default;

  virtual void SetRefDocument(IKVDocument* document);
  virtual void SetFoucs(IKVPropertyEditManager* manager);
  virtual void LostFocus();
  // false: build the pages and items, then select the page; true: select only.
  virtual void UpdateData(bool selectOnly);
  virtual void OnDataChange(long kind, const char* page, const char* key, const char* value);
  virtual void SetActivePage(const char* page);

  virtual ~IKVPropertyEdit();
};
