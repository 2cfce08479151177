#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/KVGdiTypes.h"


// The pixels the OpenGL drawing of a picture hands to glDrawPixels: rows
// bottom first, tightly packed (GL_UNPACK_ALIGNMENT 1), in the format given.
struct KVGLPixels {
  static constexpr uint32_t kRgb = 6407;        // GL_RGB
  static constexpr uint32_t kRgba = 6408;       // GL_RGBA
  static constexpr uint32_t kLuminance = 6409;  // GL_LUMINANCE
  int32_t width = 0;
  int32_t height = 0;
  uint32_t format = 0;
  std::vector<uint8_t> rows;
};

// Draws the pixels of a working copy with OpenGL: glRasterPos3d(x, y, -1),
// glPixelZoom((x1 - x0) / W, (y1 - y0) / H), glDrawPixels, glPixelZoom(1, 1).
// The default drawer makes these calls on the current OpenGL context.
using KVGLPixelsDrawer = void (*)(const KVGLPixels& pixels, long x0, long x1, long y0, long y1,
                                  double x, double y);

class CKVImageManager {
 public:
  static void SetGLPixelsDrawer(KVGLPixelsDrawer drawer);

  // ImageType values.
  static constexpr int16_t kAsItIs = 0;
  static constexpr int16_t kGreyScale = 1;
  static constexpr int16_t kDither = 2;
  static constexpr int16_t kThreshold = 3;
  static constexpr int32_t kThresholdLevel = 128;
  static constexpr double kInchesPerMillimetre = 0.03937007874015748;
  static constexpr unsigned kAllocateFailedText = 61419;  // "Allocate Memory Failed!"
  static constexpr unsigned kMessageCaption = 61636;      // "Message"

  CKVImageManager() = default;
  ~CKVImageManager();
  CKVImageManager(const CKVImageManager&) = delete;
  CKVImageManager& operator=(const CKVImageManager&) = delete;

  bool ReadFile(const char* path);
  bool SaveFile(const char* path, bool processed, double width, double height);
  void Draw(long dc, long left, long right, long top, long bottom, double width, double height);
  void GetImageSize(long& width, long& height) const;
  long GetImageBit() const;
  char* GetDIBBitsAddress() const;
  void ConstructDib(long width, long height, short bits, const char* data, long size);
  bool Union(CKVImageManager* other, bool vertical, bool thisFirst);
  void Clear();
  bool GetIsMirrorHor() const { return (mirror_ & 1) != 0; }
  void PutIsMirrorHor(bool on) { mirror_ = static_cast<uint16_t>(on ? mirror_ | 1 : mirror_ & ~1); }
  bool GetIsMirrorVer() const { return (mirror_ & 2) != 0; }
  void PutIsMirrorVer(bool on) { mirror_ = static_cast<uint16_t>(on ? mirror_ | 2 : mirror_ & ~2); }
  bool GetIsReverseColor() const { return reverseColour_; }
  void PutIsReverseColor(bool on) { reverseColour_ = on; }
  short GetBright() const { return bright_; }
  void PutBright(short value) { bright_ = value; }
  short GetContrast() const { return contrast_; }
  void PutContrast(short value) { contrast_ = value; }
  short GetImageType() const { return imageType_; }
  void PutImageType(short value) { imageType_ = value; }
  short GetDitherMode() const { return ditherMode_; }
  void PutDitherMode(short value) { ditherMode_ = value; }
  long GetDPI() const { return dpi_; }
  void PutDPI(long value) { dpi_ = static_cast<int32_t>(value); }
  double GetRotateAngle() const { return rotateAngle_; }
  void PutRotateAngle(double degrees) { rotateAngle_ = degrees; }

  // The source as the bytes of a BMP file (what SaveFile(path, false)
  // writes), and a source from such bytes (what ReadFile of a .bmp file
  // loads); the picture entity keeps its picture in its record this way.
  bool SaveSourceBmp(std::vector<uint8_t>& bytes) const;
  bool ReadBmpBytes(const uint8_t* bytes, size_t size);
  // The source block itself (owned by the manager), or null.
  void* GetSource() const { return source_; }

  // The adjusted working copy for width x height millimetres as the pixels
  // of the OpenGL drawing: 24 bits as RGB, 32 as RGBA, 8 bits expanded
  // through the colour table to RGB, 1 bit through grey scale as luminance.
  // The OpenGL display positions, zooms and draws them (DrawGL).
  bool BuildGLPixels(double width, double height, KVGLPixels& out);
  // The OpenGL drawing of the picture entity: the working copy for width x
  // height millimetres, drawn at map point (x, y) into the pixel rectangle.
  void DrawGL(long x0, long x1, long y0, long y1, double width, double height, double x, double y);

 private:
  bool BuildWorkingCopy(double width, double height);
  bool AdjustWorkingCopy(double width, double height);
  void RotateWorkingCopy();
  void FreeWorkingCopy();
  void SetSource(void* block);

  uint16_t mirror_ = 0;
  double rotateAngle_ = 0;
  bool reverseColour_ = false;
  BITMAPINFOHEADER headerTemplate_;
  void* source_ = nullptr;
  void* working_ = nullptr;
  HPALETTE workingPalette_ = nullptr;
  int16_t bright_ = 0;
  int16_t contrast_ = 0;
  int16_t imageType_ = 0;
  int16_t ditherMode_ = 0;
  int32_t dpi_ = 0;
  // The rotate-failure message is shown once per picture and angle.
  uint64_t sourceSerial_ = 0;
  uint64_t failureShownSerial_ = 0;
  double failureShownAngle_ = 0;
};
