/*
 * Owns the open documents and tracks which one is active and which one the clipboard ids belong
 * to. Active and clipboard are borrowed pointers into that set, so RemoveDocument clears them
 * before it destroys the document. Each new document gets a link back to this manager, through
 * which it finds the application and the shared listeners.
 */
#include "document/doc/CKVDocManager.h"

#include <algorithm>

#include "document/doc/CKVDocument.h"
#include "document/doc/IKVDocument.h"

CKVDocManager::CKVDocManager() = default;

CKVDocManager::~CKVDocManager() {
  active_ = nullptr;
  clipboard_ = nullptr;
  // Documents end one by one while the application link is still set, so a document being
  // destroyed can still look it up.
  for (std::unique_ptr<IKVDocument>& document : documents_) document.reset();
  documents_.clear();
  application_ = nullptr;
  clipboardIds_.clear();
}

IKVDocument* CKVDocManager::NewDocument(bool openGL) {
  documents_.push_back(std::make_unique<IKVDocument>(openGL));
  IKVDocument* document = documents_.back().get();
  // Only a document added to an empty list becomes active by itself; otherwise ActiveDocument has
  // to choose it.
  if (documents_.size() == 1) active_ = document;
  document->GetImpl()->SetManager(this);
  return document;
}

IKVDocument* CKVDocManager::GetDocument(long index) const {
  if (index < 0 || static_cast<size_t>(index) >= documents_.size()) return nullptr;
  return documents_[static_cast<size_t>(index)].get();
}

long CKVDocManager::FindDocument(IKVDocument* document) const {
  if (document == nullptr) return -1;
  for (size_t i = 0; i < documents_.size(); ++i) {
    if (documents_[i].get() == document) return static_cast<long>(i);
  }
  return -1;
}

bool CKVDocManager::ActiveDocument(IKVDocument* document) {
  if (FindDocument(document) < 0) return false;
  active_ = document;
  return true;
}

bool CKVDocManager::RemoveDocument(IKVDocument* document) {
  const long index = FindDocument(document);
  if (index < 0) return false;
  // Neither the active nor the clipboard document is left naming it.
  if (active_ == document) active_ = nullptr;
  if (clipboard_ == document) ClearClipBoard();
  // The document is taken out of the list before it is destroyed, so a lookup made during its
  // destruction no longer finds it.
  std::unique_ptr<IKVDocument> removed = std::move(documents_[static_cast<size_t>(index)]);
  documents_.erase(documents_.begin() + index);
  removed.reset();
  return true;
}

long CKVDocManager::GetClipBoardID(long index) const {
  if (index < 0 || static_cast<size_t>(index) >= clipboardIds_.size()) return 0;
  return clipboardIds_[static_cast<size_t>(index)];
}

bool CKVDocManager::RemoveClipBoardIDAt(long index) {
  if (index < 0 || static_cast<size_t>(index) >= clipboardIds_.size()) return false;
  clipboardIds_.erase(clipboardIds_.begin() + index);
  return true;
}

bool CKVDocManager::RemoveClipBoardID(long id) {
  // Removes the first match only; with ids 7, 9, 7 removing 7 leaves 9, 7.
  const auto it = std::find(clipboardIds_.begin(), clipboardIds_.end(), id);
  if (it == clipboardIds_.end()) return false;
  clipboardIds_.erase(it);
  return true;
}

void CKVDocManager::ClearClipBoard() {
  clipboardIds_.clear();
  clipboard_ = nullptr;
}
