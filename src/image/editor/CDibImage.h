#pragma once
// The bitmap editing class: one packed bitmap in a moveable global memory
// block with its palette, a working area that limits every edit, and
// whole-image snapshots for undo and redo. Pixel (x, y) counts y from the
// top of the picture; a 24-bit pixel's value is the packed colour red +
// 256 green + 65536 blue. Results are 1 for success and 0 for failure.
//
// Before any pixel operation the header is checked against the block
// (width and height above 0, colours used at most 2^bits, the rows inside
// the block, sizes in 64 bits); headers of 12 and 40 bytes are read, and
// the pixels of a larger header (52, 56, 108, 124 bytes) are found after
// the whole header.
#include <cstdint>
#include <string>
#include <vector>

#include "image/editor/CDibFilters.h"
#include "image/editor/CUndoNode.h"
#include "image/editor/CWorkingArea.h"
#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/gdi/KVGdiTypes.h"
#include "platform/image/KVPaletteObject.h"

namespace KV {

class KV_API CDibImage {
 public:
  CDibImage();
  CDibImage(const CDibImage& other);
  CDibImage& operator=(const CDibImage& other);
  ~CDibImage();

  // --- Life cycle ---------------------------------------------------------------
  int Create(SIZE size, WORD bitsPerPixel, void* paletteSource);
  int Create(SIZE size, WORD bitsPerPixel);
  static int ComputePaletteSize(DWORD bitsPerPixel);
  void Destroy();
  void DestroyWorkingArea();
  void DestroyHDIB();
  void DestroyHPALLETTE();
  int Attach(void* hDIB);
  void* Detach();
  bool SetPalllette(void* hDIB);

  // --- Files, resources, drawing -------------------------------------------------
  int Load(const char* path);
  int Load(HINSTANCE module, const char* resourceName);
  int Load(HINSTANCE module, UINT resourceId);
  int Save(const char* path);
  int Draw(HDC dc, const RECT* destination, const RECT* source, kvp::CPalette* palette,
           int flip);

  // --- Accessors -------------------------------------------------------------------
  SIZE Size() const;
  RECT Rect() const;
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int ScanWidth() const { return m_nScanWidth; }
  int BitsPerPixel() const { return m_nBitsPerPixel; }
  void* GetHDIB() const { return m_hDIB; }
  HPALETTE GetHPALLETTE() const { return m_hPalette; }
  CWorkingArea* GetWorkingArea() const { return m_pWorkingArea; }
  int UndoSize() const { return m_nUndoSize; }
  int GetBitsPerPixel() const;
  int IsRunLengthEncoded() const;
  int DataFormatSupported() const;
  int FilteringFormatSupported() const { return m_nBitsPerPixel == 24 ? 1 : 0; }

  // --- Pixels (bits: the first pixel row held by the caller, or null) ----------
  BYTE* GetPixelAddress(int x, int y, BYTE* bits) const;
  int GetPixelData(int x, int y, DWORD& value, BYTE* bits) const;
  int SetPixelData(int x, int y, const DWORD& value, BYTE* bits);
  int GetPixel(int x, int y, DWORD& colour, BYTE* bits) const;
  int SetPixel(int x, int y, const DWORD& colour, BYTE* bits);
  // Locks the block (it stays locked) and returns its first pixel row.
  BYTE* GetDIBBits();

  // --- Selection and clipboard ---------------------------------------------------------
  int CopySelection(CDibImage& copy);
  int CopyToClipboard();
  int PasteFromClipboard();
  static int PasteAvailable();

  // --- Undo and redo -----------------------------------------------------------------
  void SetUndoSize(int n);
  int SaveState(const std::string& description);
  int SaveState(UINT stringId);
  int Undo();
  int Redo();
  int UndoAvailable() const { return m_UndoList.empty() ? 0 : 1; }
  int RedoAvailable() const { return m_RedoList.empty() ? 0 : 1; }
  std::string UndoDescription() const;
  std::string RedoDescription() const;

  // --- Working area -------------------------------------------------------------------
  void SetWorkingArea(CWorkingArea* area);

  // --- Colour adjustments (p: percent, 100 leaves the image unchanged) ------------
  int SetColor(unsigned long colour);
  int Flip();
  int Mirror();
  int AdjustBrightness(int p);
  int AdjustContrast(int p);
  int AdjustHighLight(int p);
  int AdjustMidtone(int p);
  int AdjustShadow(int p);
  int AdjustRed(int p);
  int AdjustGreen(int p);
  int AdjustBlue(int p);
  int AdjustGammaCorrection(float gamma);
  int AdjustHue(int p);
  int AdjustSaturation(int p);
  int AdjustHSL(int hue, int saturation, int lightness);
  int Grayscale();
  int Negate();
  static void RGBtoHSL(unsigned long colour, double* h, double* s, double* l);
  static double HuetoRGB(double m1, double m2, double h);
  static unsigned long HLStoRGB(const double& h, const double& l, const double& s);

  // --- Filters ---------------------------------------------------------------------------
  int UserDefinedFilter(CUserDefinedFilter& filter);
  int FindEdgesFilter();
  int FindVerticalEdgesFilter();
  int FindHorizontalEdgesFilter();
  int BlurFilter();
  int MedianFilter();
  int MeanFilter();
  int AddNoiseFilter(int p);

  // --- Channels, histograms and conversions --------------------------------------
  int ColorsUsed() const;
  int SplitChannels(CDibImage& red, CDibImage& green, CDibImage& blue);
  int GetRedChannel(CDibImage& target);
  int GetGreenChannel(CDibImage& target);
  int GetBlueChannel(CDibImage& target);
  int CombineChannels(const CDibImage& red, const CDibImage& green, const CDibImage& blue);
  int GetRedHistogram(int* counts, int length);
  int GetGreenHistogram(int* counts, int length);
  int GetBlueHistogram(int* counts, int length);
  int GetHistogram(int* red, int redLength, int* green, int greenLength, int* blue,
                   int blueLength);
  int ConvertTo24Bits();
  int CopyFromBitmap(HBITMAP bitmap, HPALETTE palette);
  int CopyFromWindow(HWND window, RECT* rect);
  HBITMAP CopyToBitmap();
  static WORD GetVersion() { return 272; }
  static int ConstructImage(const std::string& path, long width, long height,
                            short bitsPerPixel, unsigned char* bits, int topDown);

  // The noise filter's own generator (0 .. 32767, 15 bits), so its range is
  // the one the filter was made for whatever the C library's rand gives.
  static void SeedNoise(uint32_t seed);

 private:
  // Run-length rows under an info header of any size (pixels not addressable).
  bool HasRunLengthRows() const;
  // The pixel rows of the locked block when its header agrees with it.
  BYTE* CheckedBits(const unsigned char* block, size_t size) const;
  // Runs visit(x, y, bits) over the selected pixels of the working area's
  // rectangle, rows from the top; visit returns false to end the walk.
  template <class Visit>
  int WalkSelection(Visit&& visit);
  // The working-area walk of the colour adjustments: the new packed colour
  // of each selected pixel from its old one; Undo and 0 on a failure.
  template <class Recolour>
  int Recolourise(Recolour&& recolour);
  template <class Channel>
  int ChannelImage(CDibImage& target, Channel&& channel);
  template <class Pick>
  int Histogram(Pick&& pick);
  void CopyImageFrom(const CDibImage& other);

  void* m_hDIB = nullptr;
  HPALETTE m_hPalette = nullptr;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nScanWidth = 0;
  int32_t m_nBitsPerPixel = 0;
  CWorkingArea* m_pWorkingArea = nullptr;
  int32_t m_nUndoSize = 4;
  std::vector<CUndoNode*> m_UndoList;
  std::vector<CUndoNode*> m_RedoList;
};

// Resolves the module handle of the resource forms of Load to its
// resources (platform/res); the default knows the library's own (a null
// handle). The host's instance handles can be installed here.
using KVBitmapResourceFinder = bool (*)(HINSTANCE module, bool byName, const char* name,
                                        UINT id, std::vector<uint8_t>& bytes);
KV_API void SetBitmapResourceFinder(KVBitmapResourceFinder finder);

}  // namespace KV
