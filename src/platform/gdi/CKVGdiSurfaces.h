#pragma once
// The surface bitmaps of headless windows, keyed by window handle.
#include <map>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/KVGdiSurface.h"

namespace kvp {

class CKVGdiSurfaces {
 public:
  static CKVGdiSurfaces& Instance();
  void SetQuery(KVClientSizeQuery query) { query_ = query; }
  void SetWindowSystemQuery(KVClientSizeQuery query) { windowSystemQuery_ = query; }
  bool SetSize(HWND hwnd, int32_t width, int32_t height);
  // The window's surface, first resized to the client size of the host's
  // query or of the window system's; false for an unknown window.
  bool SurfaceOf(HWND hwnd, KVSelected<CKVGdiBitmap>* surface);
  void Destroy(HWND hwnd);

 private:
  KVClientSizeQuery query_ = nullptr;
  KVClientSizeQuery windowSystemQuery_ = nullptr;
  std::map<HWND, KVSelected<CKVGdiBitmap>> surfaces_;
};

}  // namespace kvp
