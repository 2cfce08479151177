#pragma once
// What every document verb of kvhost does first, as a host must: the
// application with its plug-in manager handed to the library, and a document.
#include <memory>

class IKVApplication;
class IKVDocument;

namespace kvhost {

class DocumentSession {
 public:
  // The document is made for the OpenGL display when openGL is true.
  explicit DocumentSession(bool openGL = false);
  ~DocumentSession();
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  IKVApplication* Application() const { return app_; }
  IKVDocument* Document() const { return document_; }
  // Opens a document file into the session's document; prints why not.
  bool Open(const char* path);

 private:
  IKVApplication* app_;
  IKVDocument* document_;
};

}  // namespace kvhost
