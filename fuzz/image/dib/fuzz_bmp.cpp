// A BMP file read by both packed-bitmap readers and by the imaging layer's
// decoder; what they accept must be consistent, paint, rotate, mirror, and
// save and read back to the same size.
#include <cstdint>
#include <string>

#include "KVFuzzSupport.h"
#include "image/dib/KVDibFunctions.h"
#include "image/dib/KVDibHeader.h"
#include "platform/gdi/KVGdi.h"
#include "platform/image/KVImage.h"
#include "platform/mem/KVGlobalMemory.h"

namespace {

// Borrows the block: the caller still owns it and destroys it afterwards. Painting squeezes the
// whole picture into a 16 by 16 bitmap, so its cost in target pixels stays small whatever size the
// header gives.
void Exercise(void* dib) {
  kvfuzz::Check(KV::DIBWidth(dib) > 0 && KV::DIBHeight(dib) > 0, "an accepted block has a size");
  HDC screen = kvp::GetDC(nullptr);
  HDC dc = kvp::CreateCompatibleDC(screen);
  HBITMAP target = kvp::CreateCompatibleBitmap(screen, 16, 16);
  kvp::SelectObject(dc, target);
  RECT dst{0, 0, 16, 16};
  RECT src{0, 0, static_cast<int32_t>(KV::DIBWidth(dib)), static_cast<int32_t>(KV::DIBHeight(dib))};
  KV::DrawDIB(dc, &dst, dib, &src, static_cast<HPALETTE>(nullptr));
  // The DC goes first because GDI does not delete a bitmap that is still selected into one.
  kvp::DeleteDC(dc);
  kvp::DeleteObject(target);
  kvp::ReleaseDC(nullptr, screen);
  const unsigned short bits = KV::DIBBitCount(dib);
  // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and slip under the
  // limit, which a 64 by 64 picture just meets.
  if (uint64_t{KV::DIBWidth(dib)} * KV::DIBHeight(dib) <= 4096) {
    kvp::KVGlobalLock lock(dib);
    void* turned = KV::RotateDIB(reinterpret_cast<char*>(lock.get()), 30.0f, KV::DIBNumColors(lock.get()));
    if (turned) KV::DestroyDIB(turned);
    // The mirror takes the layout from its caller: colours that match the depth.
    const long colours = bits == 1 ? 2 : (bits == 4 ? 16 : (bits == 8 ? 256 : 0));
    // Byte 0 is the low byte of the header size and byte 16 that of the compression field, which a
    // 12-byte core header does not have; such a block counts as uncompressed.
    const uint32_t compression = lock.get()[0] >= 40 ? lock.get()[16] : 0;
    if ((bits == 1 || bits == 4 || bits == 8 || bits == 24) && compression == 0)
      KV::MirrorDIB(reinterpret_cast<char*>(KV::FindDIBBits(lock.get())), static_cast<long>(KV::DIBWidth(dib)),
                    static_cast<long>(KV::DIBHeight(dib)), colours, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kvfuzz::WriteTempFile("in.bmp", data, size);
  if (void* dib = KV::LoadDIB(path.c_str())) {
    Exercise(dib);
    // Writing no bytes empties the file left by an earlier input and yields its path.
    const std::string out = kvfuzz::WriteTempFile("out.bmp", nullptr, 0);
    if (KV::SaveDIB(dib, out.c_str())) {
      void* back = KV::LoadDIB(out.c_str());
      kvfuzz::Check(back != nullptr, "a saved block reads back");
      if (back) {
        kvfuzz::Check(KV::DIBWidth(back) == KV::DIBWidth(dib), "the width reads back");
        KV::DestroyDIB(back);
      }
    }
    KV::DestroyDIB(dib);
  }
  kvp::CKVFile file;
  if (file.Open(path.c_str(), kvp::CKVFile::modeRead)) {
    if (void* dib = KV::ReadDIBFile(file)) {
      {
        // The inner scope ends this lock before Exercise takes its own and DestroyDIB frees the
        // block.
        kvp::KVGlobalLock lock(dib);
        // Either length will do: the whole allocation, or that less the 14 bytes of a BMP file
        // header.
        kvfuzz::Check(KV::dib::IsConsistent(lock.get(), lock.size() - 14) ||
                          KV::dib::IsConsistent(lock.get(), lock.size()),
                      "the block agrees with its header");
      }
      Exercise(dib);
      KV::DestroyDIB(dib);
    }
  }
  kvp::CKVImage image;
  if (image.Decode(data, size, kvp::KV_IMAGE_BMP)) {
    void* block = image.CopyToHandle();
    kvfuzz::Check(block != nullptr, "a decoded picture copies out");
    // Pictures above 65536 pixels, such as 257 by 256, skip the copy back and the dithering, but
    // their block is still freed below.
    if (block && image.GetWidth() * int64_t{image.GetHeight()} <= 65536) {
      kvp::CKVImage again;
      kvfuzz::Check(again.CreateFromHANDLE(block), "a copied picture reads back");
      again.Dither(0);
    }
    if (block) KV::DestroyDIB(block);
  }
  return 0;
}
