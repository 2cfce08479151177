#pragma once
// The surface bitmaps of headless windows, keyed by window handle.
#include <map>
#include <set>

#include "platform/gdi/CKVGdiObjects.h"
#include "platform/gdi/KVGdiSurface.h"

namespace kvp {

class CKVGdiSurfaces {
 public:
  static CKVGdiSurfaces& Instance();
  void SetQuery(KVClientSizeQuery query) { query_ = query; }
  bool SetSize(HWND hwnd, int32_t width, int32_t height);
  // The window's surface, first resized to the client size of the query or
  // of the window system (kvp::GetClientRect); false for an unknown window.
  bool SurfaceOf(HWND hwnd, KVSelected<CKVGdiBitmap>* surface);
  void Destroy(HWND hwnd);

 private:
  // Drops the surfaces of windows the window system no longer has.
  void SweepClosedWindows();

  KVClientSizeQuery query_ = nullptr;
  std::map<HWND, KVSelected<CKVGdiBitmap>> surfaces_;
  std::set<HWND> fromWindows_;  // surfaces sized from the window system
};

}  // namespace kvp
