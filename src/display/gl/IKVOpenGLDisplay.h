#pragma once
// The OpenGL display (type 2): made by the view of a document made for
// OpenGL; not exported.
#include <memory>

#include "display/KVDisplayFacade.h"

class CKVOpenGLDisplay;

class IKVOpenGLDisplay : public IKVDisplay {
 public:
  IKVOpenGLDisplay();
  IKVOpenGLDisplay(const IKVOpenGLDisplay&) = delete;
  IKVOpenGLDisplay& operator=(const IKVOpenGLDisplay&) = delete;

  KV_DISPLAY_DECLARE();

  ~IKVOpenGLDisplay() override;

  CKVOpenGLDisplay* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVOpenGLDisplay> impl_;
};
