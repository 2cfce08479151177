#pragma once
#include <cstdint>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "platform/KVWinTypes.h"

class IKVGeCurve;

class CKVMemoryBMP {
 public:
  // Pixels whose red, green and blue are all at least this are transparent.
  static constexpr uint8_t kNearWhite = 245;
  // Map units between the vertices of a densified worked curve.
  static constexpr double kCurveTolerance = 0.5;
  // Texels at or below this alpha are not drawn.
  static constexpr float kAlphaThreshold = 0.3f;
  // Height of the textured rectangle over the table.
  static constexpr float kQuadHeight = 1.0f;

  CKVMemoryBMP() = default;
  ~CKVMemoryBMP();
  CKVMemoryBMP(const CKVMemoryBMP&) = delete;
  CKVMemoryBMP& operator=(const CKVMemoryBMP&) = delete;

  void CreateMemoryBmp(int width, int height, double xmin, double ymin, double xmax, double ymax,
                       bool whiteBackground);
  void DrawTrack(const double* from, const double* to, unsigned long colour);
  void DrawTrack(const double* from, IKVGeCurve* curve, unsigned long colour);
  void ShowMemoryBmp();
  void Clear();
  void SetValid(bool valid) { valid_ = valid; }
  bool GetValid() const { return valid_; }

  // The bitmap's pixel (x, y) as COLORREF; 0xFFFFFFFF outside or without a bitmap.
  uint32_t GetPixel(int x, int y) const;
  // The texture of the last ShowMemoryBmp: RGBA, rows as the bitmap reads
  // back (bottom row first), as it went to OpenGL.
  const std::vector<uint8_t>& Texture() const { return texture_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  void Free();
  void Fill();
  // The texture as one rectangle over the map rectangle, near white left out.
  void DrawTexture() const;
  // The pixel of a map point, truncated toward zero.
  POINT PixelOf(const double* point) const;

  bool valid_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  HDC memoryDC_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  std::vector<uint8_t> texture_;
  bool white_ = true;
  double xmin_ = 0, ymin_ = 0, xmax_ = 0, ymax_ = 0;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
};
