#pragma once
// Listener of a document (and of the document manager): the four read and
// write events of the document file, and the change notifications.
#include "document/doc/IKVDocument.h"

class IKVStream;
class IKVLayer;

class KV_API IKVDocumentEvent {
 public:
  // A listener writes its data in BeginWriteEvent and WriteEvent and reads
  // exactly those bytes back in BeginReadEvent and ReadEvent; false stops
  // the read or the write.
  virtual bool BeginReadEvent(IKVDocument* document, IKVStream* stream, const char* path) = 0;
  virtual bool BeginWriteEvent(IKVDocument* document, IKVStream* stream, const char* path) = 0;
  virtual bool ReadEvent(IKVDocument* document, IKVStream* stream, const char* path) = 0;
  virtual bool WriteEvent(IKVDocument* document, IKVStream* stream, const char* path) = 0;
  virtual void LayerEvent(IKVDocument* document, IKVLayer** layers, long n,
                          IKVDocument::DocEventType type) = 0;
  virtual void ElementEvent(IKVDocument* document, long* ids, long n,
                            IKVDocument::DocEventType type, long extra) = 0;
  virtual void MapChanged(IKVDocument* document, IKVDocument::DocEventType type, long extra) = 0;
  virtual ~IKVDocumentEvent() = default;
};
