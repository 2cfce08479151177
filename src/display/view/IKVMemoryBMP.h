#pragma once
// The track the machine's tool has already worked, kept as an off-screen
// bitmap over the machine table's map rectangle: each piece of track is
// drawn into it once, and the whole track is shown in the OpenGL view.
#include <memory>

#include "platform/KVExport.h"

class CKVMemoryBMP;
class IKVGeCurve;

class KV_API IKVMemoryBMP {
 public:
  IKVMemoryBMP();
  virtual ~IKVMemoryBMP();
  IKVMemoryBMP(const IKVMemoryBMP&) = delete;
  IKVMemoryBMP& operator=(const IKVMemoryBMP&) = delete;

  // A new bitmap of width x height pixels over the map rectangle, cleared
  // to white (or black); the valid flag keeps its value.
  void CreateMemoryBmp(int width, int height, double xmin, double ymin, double xmax, double ymax,
                       bool whiteBackground);
  // Points are two doubles (x, y) in map units. A segment, or one pixel
  // when to is null.
  void DrawTrack(double* from, double* to, unsigned long colour);
  // A worked curve, starting at from when from is not null.
  void DrawTrack(double* from, IKVGeCurve* curve, unsigned long colour);
  void ShowMemoryBmp();
  void Clear();
  // Drawing and showing happen only while valid; false at first.
  void SetValid(bool valid);
  bool GetValid();

  CKVMemoryBMP* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVMemoryBMP> impl_;
};
