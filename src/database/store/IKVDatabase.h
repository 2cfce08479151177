#pragma once
// The entity store of one document: the shape table (every entity by id),
// the system table (the top-level entities in drawing and file order), the
// layer table, and the document-wide attributes and array arrangement.
#include <memory>

#include "platform/KVExport.h"

class CKVDatabase;
class IKV3DBound;
class IKVArrange;
class IKVAttribute;
class IKVBinAttribute;
class IKVBound;
class IKVDocument;
class IKVExtendObjectDllManager;
class IKVLayerTable;
class IKVShapeTable;
class IKVStream;
class IKVSystemTable;

class KV_API IKVDatabase {
 public:
  IKVDatabase();
  virtual ~IKVDatabase();
  IKVDatabase(const IKVDatabase&) = delete;
  IKVDatabase& operator=(const IKVDatabase&) = delete;

  void* GetInnerObject();
  IKVShapeTable* GetShapeTable();
  IKVSystemTable* GetSystemTable();
  IKVLayerTable* GetLayerTable();
  // Created empty on the first call.
  IKVArrange* GetArrange();
  IKVAttribute* GetAttribute();
  IKVBinAttribute* GetBinAttribute();
  // False when a write comes up short.
  bool Write(IKVStream* stream);
  // Replaces the whole content; false when the record is short or damaged or
  // names an entity class that nothing creates (the content is then partly read).
  bool Read(IKVStream* stream);
  // New boxes that the caller releases; null without top-level entities.
  IKVBound* GetBound();
  IKVBound* GetArrayBound();
  IKV3DBound* Get3DBound();
  void SetRefExtendObjectManager(IKVExtendObjectDllManager* manager);
  // The stored manager, else the application's reached through the document.
  IKVExtendObjectDllManager* GetRefExtendObjectManager();
  // Images are drawn first: they move to the front, each part keeping its order.
  void AdjustAllImageToBack();
  void SortByOrderID();
  void ImportFile(const char* path);
  void ExportFile(const char* path);
  // The document this database belongs to (not owned).
  void SetRefDocument(IKVDocument* document);
  IKVDocument* GetRefDocument();

  CKVDatabase* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDatabase> impl_;
};
