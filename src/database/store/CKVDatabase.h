/*
 * Ties the shape, system and layer tables of one database together with its attachments and its
 * links to the document and plug-in manager. The tables are members by value and the attachments
 * are owned, while the facade, document and manager are plain pointers that the class does not
 * free. GetArrange and GetAttribute create their object on first use; the Find methods return null
 * instead.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "database/arrange/IKVArrange.h"
#include "database/base/KVDbBase.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVShapeTable.h"
#include "database/store/IKVSystemTable.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/attributes/IKVBinAttribute.h"

class IKV3DBound;
class IKVBound;
class IKVDatabase;
class IKVDocument;
class IKVExtendObjectDllManager;
class IKVLayer;
class IKVStream;

class CKVDatabase {
 public:
  using ManagerLookup = std::function<IKVExtendObjectDllManager*()>;

  explicit CKVDatabase(IKVDatabase* facade);
  ~CKVDatabase();

  IKVShapeTable* GetShapeTable() { return &shapes_; }
  IKVSystemTable* GetSystemTable() { return &system_; }
  IKVLayerTable* GetLayerTable() { return &layers_; }
  IKVArrange* GetArrange();
  IKVAttribute* GetAttribute();
  // The attribute list without making one; null when there is none.
  IKVAttribute* FindAttribute() const { return attribute_.get(); }
  // The arrangement without making one; null when there is none.
  IKVArrange* FindArrange() const { return arrange_.get(); }
  IKVBinAttribute* GetBinAttribute() { return binAttribute_.get(); }
  // Not const: fetching the records compacts the system table.
  bool Write(IKVStream* stream);
  bool Read(IKVStream* stream);
  // The box belongs to the caller and may be null.
  IKVBound* GetBound();
  IKVBound* GetArrayBound();
  IKV3DBound* Get3DBound();
  void SetRefExtendObjectManager(IKVExtendObjectDllManager* manager) { manager_ = manager; }
  IKVExtendObjectDllManager* GetRefExtendObjectManager() const;
  // The manager SetRefExtendObjectManager stored, without the lookup.
  IKVExtendObjectDllManager* GetStoredExtendObjectManager() const { return manager_; }
  void AdjustAllImageToBack();
  void SortByOrderID();
  void SetRefDocument(IKVDocument* document) { document_ = document; }
  IKVDocument* GetRefDocument() const { return document_; }

  // The document's way to the application's plug-in manager.
  void SetExtendObjectManagerLookup(ManagerLookup lookup) { lookup_ = std::move(lookup); }

 private:
  void ForgetLayers(const std::vector<IKVLayer*>& removed);

  // Passed to the entity reader as the database of the entities read.
  IKVDatabase* facade_;
  IKVShapeTable shapes_;
  IKVSystemTable system_;
  IKVLayerTable layers_;
  KV::db::Owned<IKVArrange> arrange_;
  KV::db::Owned<IKVAttribute> attribute_;
  // Made in the constructor, so Write and Read use it without a null test.
  KV::db::Owned<IKVBinAttribute> binAttribute_;
  IKVDocument* document_ = nullptr;
  // Takes precedence over lookup_ when set.
  IKVExtendObjectDllManager* manager_ = nullptr;
  ManagerLookup lookup_;
};
