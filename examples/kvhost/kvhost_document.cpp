/*
 * Sets up and tears down the library around one document, and builds on that a write-and-verify
 * routine for sample files. A session must be alive while its document is used, since the
 * destructor releases the application the document came from.
 */
#include "kvhost_document.h"

#include <cstdio>

#include "kvcore.h"

namespace kvhost {

DocumentSession::DocumentSession(bool openGL) : app_(new IKVApplication) {
  KV::SetGlobalExtendObjectDllManager(app_->GetExtendObjectDllManager());
  document_ = app_->GetDocManager()->NewDocument(openGL);
}

DocumentSession::~DocumentSession() {
  // Cleared before the release, because the global pointer refers to a manager obtained from this
  // application.
  KV::SetGlobalExtendObjectDllManager(nullptr);
  app_->Release();
}

bool DocumentSession::Open(const char* path) {
  if (document_->OpenDocument(path)) return true;
  std::fprintf(stderr, "kvhost: %s is not a document file (missing, damaged or of another kind)\n",
               path);
  return false;
}

IKVLayer* AddLayer(IKVDatabase* database, long code, unsigned long colour) {
  auto* layer = new IKVLayer;
  layer->PutLayerCode(code);
  layer->GetSymbol()->PutColor(colour);
  database->GetLayerTable()->Add(layer);
  return layer;
}

int WriteSampleDocument(const char* path, bool openGL, void (*build)(IKVDocument*)) {
  // The inner scope ends the writing session before the second one starts. Otherwise its
  // destructor would clear the global manager that the second had just set.
  long entities = 0;
  {
    DocumentSession session(openGL);
    build(session.Document());
    entities = session.Document()->GetDatabase()->GetSystemTable()->GetCount();
    if (!session.Document()->SaveDocument(path)) {
      std::fprintf(stderr, "kvhost: cannot write %s\n", path);
      return 1;
    }
  }
  DocumentSession reopened(openGL);
  if (!reopened.Open(path)) return 1;
  const long read = reopened.Document()->GetDatabase()->GetSystemTable()->GetCount();
  if (read != entities) {
    std::fprintf(stderr, "kvhost: %s read back %ld of %ld entities\n", path, read, entities);
    return 1;
  }
  std::printf("wrote %s (%ld entities)\n", path, entities);
  return 0;
}

}  // namespace kvhost
