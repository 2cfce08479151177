#pragma once
// What every document verb of kvhost does first, as a host must: the
// application with its plug-in manager handed to the library, and a document.
#include <memory>

class IKVApplication;
class IKVDatabase;
class IKVDocument;
class IKVLayer;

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

// A new layer of the database with its code and colour.
IKVLayer* AddLayer(IKVDatabase* database, long code, unsigned long colour);

// Builds a document with build, saves it to path, reopens it and checks
// that every entity reads back; prints what it wrote. The exit status.
int WriteSampleDocument(const char* path, bool openGL, void (*build)(IKVDocument*));

}  // namespace kvhost
