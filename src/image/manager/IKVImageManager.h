#pragma once
// One raster picture for a picture entity or an image import: the source
// as loaded (never changed by an adjustment), and on demand an adjusted
// working copy for a size in millimetres (brightness and contrast,
// resampling to the DPI, grey scale, dithering or threshold, negative,
// mirroring, rotation), painted, or saved as a BMP file.
//
// ReadFile takes the format from the extension, without regard to case:
// bmp, gif, jpg/jpeg, png, ico, tif/tiff, tga, pcx, wbmp, jp2/j2k,
// jpc/j2c, pgx, pnm/pgm/ppm, ras. Windows metafiles (wmf, emf) are refused:
// there is no renderer for them.
#include <memory>

#include "platform/KVExport.h"

class CKVImageManager;

class KV_API IKVImageManager {
 public:
  IKVImageManager();
  virtual ~IKVImageManager();
  IKVImageManager(const IKVImageManager&) = delete;
  IKVImageManager& operator=(const IKVImageManager&) = delete;

  void Release();
  void* GetInnerObject();
  bool ReadFile(const char* path);
  bool SaveFile(const char* path, bool processed, double width, double height);
  void Draw(long dc, long left, long right, long top, long bottom, double width, double height);
  void GetImageSize(long& width, long& height);
  long GetImageBit();
  char* GetDIBBitsAddress();
  void ConstructDib(long width, long height, short bits, const char* data, long size);
  bool Union(IKVImageManager* other, bool vertical, bool thisFirst);
  void Clear();
  bool GetIsMirrorHor();
  void PutIsMirrorHor(bool on);
  bool GetIsMirrorVer();
  void PutIsMirrorVer(bool on);
  bool GetIsReverseColor();
  void PutIsReverseColor(bool on);
  short GetBright();
  void PutBright(short value);
  short GetContrast();
  void PutContrast(short value);
  short GetImageType();
  void PutImageType(short value);
  short GetDitherMode();
  void PutDitherMode(short value);
  long GetDPI();
  void PutDPI(long value);
  double GetRotateAngle();
  void PutRotateAngle(double degrees);
  void Rotate(double angle);
  void Transpose();

 private:
  std::unique_ptr<CKVImageManager> impl_;
};
