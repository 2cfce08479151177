// A packed bitmap given to the bitmap editing class: attached, then read,
// drawn, adjusted, flipped, filtered, measured and saved. Nothing may read
// or write outside the block, whatever its header says.
#include <cstdint>
#include <cstring>
#include <string>

#include "KVFuzzSupport.h"
#include "image/editor/CDibImage.h"
#include "platform/gdi/KVGdi.h"
#include "platform/mem/KVGlobalMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  void* block = kvp::GlobalAlloc(GMEM_MOVEABLE, size);
  {
    kvp::KVGlobalLock lock(block);
    if (!lock) return 0;
    std::memcpy(lock.get(), data, size);
  }
  KV::CDibImage image;
  if (!image.Attach(block)) return 0;
  DWORD value = 0;
  for (int y = -1; y <= 2; ++y)
    for (int x = -1; x <= 2; ++x) image.GetPixelData(x, y, value, nullptr);
  image.SetPixelData(0, 0, 1, nullptr);
  HDC screen = kvp::GetDC(nullptr);
  HDC dc = kvp::CreateCompatibleDC(screen);
  HBITMAP target = kvp::CreateCompatibleBitmap(screen, 16, 16);
  kvp::SelectObject(dc, target);
  RECT dst{0, 0, 16, 16};
  image.Draw(dc, &dst, nullptr, nullptr, 0);
  kvp::DeleteDC(dc);
  kvp::DeleteObject(target);
  kvp::ReleaseDC(nullptr, screen);
  // Bound the work: the edits walk the picture's rectangle.
  if (image.Width() > 0 && image.Height() > 0 && int64_t{image.Width()} * image.Height() <= 4096) {
    image.SaveState("fuzz");
    image.Negate();
    image.Flip();
    image.Mirror();
    image.AdjustHSL(90, 110, 100);
    image.MedianFilter();
    image.ColorsUsed();
    int counts[256];
    image.GetHistogram(counts, 256, counts, 256, counts, 256);
    image.Undo();
    image.Redo();
    image.ConvertTo24Bits();
  }
  const std::string path = kvfuzz::WriteTempFile("out.bmp", nullptr, 0);
  if (image.Save(path.c_str())) {
    KV::CDibImage back;
    kvfuzz::Check(back.Load(path.c_str()) == 1, "a saved image loads");
  }
  return 0;
}
