#pragma once
// The open documents, the active one, the manager-level document listeners
// and the host's clipboard bookkeeping.
#include <memory>

#include "platform/KVExport.h"

class CKVDocManager;
class IKVDocument;
class IKVDocumentEvent;

class KV_API IKVDocManager {
 public:
  IKVDocManager();
  virtual ~IKVDocManager();
  IKVDocManager(const IKVDocManager&) = delete;
  IKVDocManager& operator=(const IKVDocManager&) = delete;

  void* GetInnerObject();
  // A new document, active when it is the only one.
  IKVDocument* NewDocument(bool bOpenGL);
  IKVDocument* GetDocument(long index);
  long FindDocument(IKVDocument* document);
  long GetDocumentCount();
  bool ActiveDocument(IKVDocument* document);
  IKVDocument* GetActiveDocument();
  bool RemoveDocument(IKVDocument* document);
  void AddEvent(IKVDocumentEvent* listener);
  bool RemoveEvent(IKVDocumentEvent* listener);
  bool RemoveEventAt(long index);
  IKVDocumentEvent* GetEventAt(long index);
  long GetEventCount();
  void RemoveAllEvent();
  void SetClipBoardDocument(IKVDocument* document);
  IKVDocument* GetClipBoardDocument();
  void AddClipBoardID(long id);
  long GetClipBoardIDCount();
  long GetClipBoardID(long index);
  bool RemoveClipBoardIDAt(long index);
  bool RemoveClipBoardID(long id);
  void ClearClipBoard();

  CKVDocManager* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDocManager> impl_;
};
