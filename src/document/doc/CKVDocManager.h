/*
 * Holds the document set, the active document, the clipboard and the event listeners shared by the
 * documents. Only the documents are owned; the other object pointers are borrowed.
 */
#pragma once
#include <memory>
#include <vector>

#include "document/KVListenerList.h"

class CKVApplication;
class IKVDocument;
class IKVDocumentEvent;

class CKVDocManager {
 public:
  CKVDocManager();
  ~CKVDocManager();
  CKVDocManager(const CKVDocManager&) = delete;
  CKVDocManager& operator=(const CKVDocManager&) = delete;

  IKVDocument* NewDocument(bool openGL);
  IKVDocument* GetDocument(long index) const;
  long FindDocument(IKVDocument* document) const;
  long GetDocumentCount() const { return static_cast<long>(documents_.size()); }
  bool ActiveDocument(IKVDocument* document);
  IKVDocument* GetActiveDocument() const { return active_; }
  bool RemoveDocument(IKVDocument* document);

  KV::doc::ListenerList<IKVDocumentEvent>& Listeners() { return listeners_; }

  /* Changes the document alone and keeps the ids already stored. Call ClearClipBoard first when
     starting a new clipboard content. */
  void SetClipBoardDocument(IKVDocument* document) { clipboard_ = document; }
  IKVDocument* GetClipBoardDocument() const { return clipboard_; }
  void AddClipBoardID(long id) { clipboardIds_.push_back(id); }
  long GetClipBoardIDCount() const { return static_cast<long>(clipboardIds_.size()); }
  long GetClipBoardID(long index) const;
  bool RemoveClipBoardIDAt(long index);
  bool RemoveClipBoardID(long id);
  void ClearClipBoard();

  /* Documents reach the command and plug-in managers through this link, and those lookups give
     null while it is unset. */
  void SetApplication(CKVApplication* application) { application_ = application; }
  CKVApplication* GetApplication() const { return application_; }

 private:
  KV::doc::ListenerList<IKVDocumentEvent> listeners_{
      KV::doc::ListenerList<IKVDocumentEvent>::Duplicates::kIgnored};
  IKVDocument* clipboard_ = nullptr;
  std::vector<long> clipboardIds_;
  std::vector<std::unique_ptr<IKVDocument>> documents_;
  /* Null when there is no document, and also after the active one was removed, even if others
     remain. */
  IKVDocument* active_ = nullptr;
  CKVApplication* application_ = nullptr;
};
