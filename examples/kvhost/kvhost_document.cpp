#include "kvhost_document.h"

#include <cstdio>

#include "kvcore.h"

namespace kvhost {

DocumentSession::DocumentSession(bool openGL) : app_(new IKVApplication) {
  KV::SetGlobalExtendObjectDllManager(app_->GetExtendObjectDllManager());
  document_ = app_->GetDocManager()->NewDocument(openGL);
}

DocumentSession::~DocumentSession() {
  KV::SetGlobalExtendObjectDllManager(nullptr);
  app_->Release();
}

bool DocumentSession::Open(const char* path) {
  if (document_->OpenDocument(path)) return true;
  std::fprintf(stderr, "kvhost: %s is not a document file (missing, damaged or of another kind)\n",
               path);
  return false;
}

}  // namespace kvhost
