#pragma once
// One open drawing: its database, the view that shows it, the table regions
// and the undo stack; its listeners; and the document file.
#include <cstdint>
#include <memory>

#include "platform/KVExport.h"

class CKVDocument;
class IKVDatabase;
class IKVView;
class IKVTableRegionManager;
class IKVUndoRedoStack;
class IKVLayer;
class IKVStream;
class IKVDocumentEvent;

class KV_API IKVDocument {
 public:
  // The kind of a change.
  enum DocEventType : int32_t {
    KVDOCELEMENTADD = 1,
    KVDOCELEMENTMODIFY = 2,
    KVDOCELEMENTMOVE = 3,
    KVDOCELEMENTREMOVE = 5,
    KVDOCGROUPCHANGE = 7,
    // Changes that leave the map-change level alone.
    KVDOCNOLEVEL1 = 16,
    KVDOCNOLEVEL2 = 17,
    // The level after creation and after a reset.
    KVDOCRESET = 18,
  };
  // The extra value of the moves the table region manager makes itself.
  static constexpr long kRegionManagerMove = -345;

  explicit IKVDocument(bool bOpenGL = false);
  virtual ~IKVDocument();
  IKVDocument(const IKVDocument&) = delete;
  IKVDocument& operator=(const IKVDocument&) = delete;

  void* GetInnerObject();
  IKVDatabase* GetDatabase();
  IKVView* GetView();
  IKVTableRegionManager* GetTableRegionMgr();
  IKVUndoRedoStack* GetUndoRedoStack();
  // Makes the layer of the same code the layer table's current layer.
  void PutCurrentLayer(IKVLayer* layer);
  IKVLayer* GetCurrentLayer();
  void NewDocument();
  bool OpenDocument(const char* path);
  bool SaveDocument(const char* path);
  void PutMapChangeType(DocEventType type);
  DocEventType GetMapChangeType();
  void PutNeedBuildNC(bool need);
  bool GetNeedBuildNC();
  void SetExtraObject(void* object);
  void* GetExtraObject();
  void AddEvent(IKVDocumentEvent* listener);
  bool RemoveEvent(IKVDocumentEvent* listener);
  bool RemoveEventAt(long index);
  IKVDocumentEvent* GetEventAt(long index);
  long GetEventCount();
  void RemoveAllEvent();
  bool FireBeginReadEvent(IKVStream* stream, const char* path);
  bool FireBeginWriteEvent(IKVStream* stream, const char* path);
  bool FireReadEvent(IKVStream* stream, const char* path);
  bool FireWriteEvent(IKVStream* stream, const char* path);
  void FireLayerEvent(IKVLayer** layers, long n, DocEventType type);
  void FireElementEvent(long* ids, long n, DocEventType type, long extra);
  void FireMapChanged(DocEventType type, long extra);

  CKVDocument* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDocument> impl_;
};
