#pragma once
#include <memory>

#include "document/KVListenerList.h"
#include "document/doc/IKVDocument.h"
#include "document/doc/KVDocumentView.h"

class CKVDocManager;
class IKVArrange;
class IKVCmdManager;
class IKVExtendObjectDllManager;
class IKVSelection;

class CKVDocument {
 public:
  // The format version of new document files, and the last one without depth.
  static constexpr int16_t kFileVersion = 1002;
  static constexpr int16_t kVersionWithoutDepth = 1000;
  // The depth a file without one gets.
  static constexpr double kNearWithoutDepth = -1.0;
  static constexpr double kFarWithoutDepth = 1.0;
  static constexpr uint8_t kEndByte = 1;

  CKVDocument(IKVDocument* facade, bool openGL);
  ~CKVDocument();
  CKVDocument(const CKVDocument&) = delete;
  CKVDocument& operator=(const CKVDocument&) = delete;

  // The rest of the construction, once the facade holds this object: the
  // region manager becomes the document's first listener.
  void Attach();

  IKVDatabase* GetDatabase() const { return database_.get(); }
  IKVView* GetView() const { return view_ ? view_->GetView() : nullptr; }
  KV::doc::DocumentView* GetViewLink() const { return view_.get(); }
  IKVSelection* GetSelection() const { return view_ ? view_->GetSelection() : nullptr; }
  IKVTableRegionManager* GetTableRegionMgr() const { return regions_.get(); }
  IKVUndoRedoStack* GetUndoRedoStack() const { return undo_.get(); }
  void PutCurrentLayer(IKVLayer* layer);
  IKVLayer* GetCurrentLayer() const;
  void NewDocument();
  bool OpenDocument(const char* path);
  bool SaveDocument(const char* path);

  void PutMapChangeType(IKVDocument::DocEventType type);
  IKVDocument::DocEventType GetMapChangeType() const { return level_; }
  void PutNeedBuildNC(bool need) { needBuild_ = need; }
  bool GetNeedBuildNC() const { return needBuild_; }
  void SetExtraObject(void* object) { extra_ = object; }
  void* GetExtraObject() const { return extra_; }

  KV::doc::ListenerList<IKVDocumentEvent>& Listeners() { return listeners_; }
  bool FireBeginReadEvent(IKVStream* stream, const char* path);
  bool FireBeginWriteEvent(IKVStream* stream, const char* path);
  bool FireReadEvent(IKVStream* stream, const char* path);
  bool FireWriteEvent(IKVStream* stream, const char* path);
  void FireLayerEvent(IKVLayer** layers, long n, IKVDocument::DocEventType type);
  void FireElementEvent(long* ids, long n, IKVDocument::DocEventType type, long extra);
  void FireMapChanged(IKVDocument::DocEventType type, long extra);

  void SetManager(CKVDocManager* manager) { manager_ = manager; }
  CKVDocManager* GetManager() const { return manager_; }
  IKVDocument* Facade() const { return facade_; }
  bool IsOpenGL() const { return openGL_; }
  // True while a document file is being read.
  bool IsOpening() const { return opening_; }

  // Through the document manager and the application; null when a link is missing.
  IKVCmdManager* FindCmdManager() const;
  IKVExtendObjectDllManager* FindPluginManager() const;
  // The database's arrangement when it has one; never makes one.
  IKVArrange* FindDatabaseArrange() const;

 private:
  std::unique_ptr<IKVDatabase> MakeDatabase() const;
  // Points the selection (and the view, through this document) at database.
  void UseDatabase(std::unique_ptr<IKVDatabase> database);
  bool ReadFile(IKVStream* stream, const char* path);

  IKVDocument::DocEventType level_ = IKVDocument::KVDOCRESET;
  bool needBuild_ = true;
  std::unique_ptr<IKVDatabase> database_;
  std::unique_ptr<KV::doc::DocumentView> view_;
  std::unique_ptr<IKVTableRegionManager> regions_;
  std::unique_ptr<IKVUndoRedoStack> undo_;
  bool openGL_;
  KV::doc::ListenerList<IKVDocumentEvent> listeners_{
      KV::doc::ListenerList<IKVDocumentEvent>::Duplicates::kIgnored};
  IKVDocument* facade_;
  CKVDocManager* manager_ = nullptr;
  void* extra_ = nullptr;
  bool opening_ = false;
};
