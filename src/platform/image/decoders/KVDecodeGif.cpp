// GIF files through giflib: the first image of the file on its logical
// screen, 8-bit indexed; the transparent colour shows white.
#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

// giflib calls this for every read. KVMemorySource arrives through UserData, and a result smaller
// than n, including the 0 at the end of the data, makes giflib report a failed read.
int ReadProc(GifFileType* gif, GifByteType* buffer, int n) {
  KVMemorySource* s = static_cast<KVMemorySource*>(gif->UserData);
  if (n <= 0 || s->at >= s->size) return 0;
  const size_t count = s->Take(buffer, static_cast<size_t>(n));
  return static_cast<int>(count);
}

// Reads records in file order until the first image descriptor. Graphics control extensions come
// before the image they describe, so the transparent index is carried across loop turns. A
// terminator met first means there is no picture, and the result is false.
bool ReadFirstImage(GifFileType* gif, KVImageBuffer& image) {
  int transparent = -1;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) != GIF_OK) return false;
    if (record == TERMINATE_RECORD_TYPE) return false;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
      while (block) {
        // giflib puts the block length in block[0], so block[1] holds the flags and block[4] the
        // transparent index. The length test keeps block[4] inside the block.
        if (code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4 && (block[1] & 1)) transparent = block[4];
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) != GIF_OK) return false;
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    // The picture grows where the image reaches past the logical screen: a screen 10 wide with an
    // image 5 wide at Left 8 gives width 13. Without this the row copy below would write past the
    // row.
    int64_t width = gif->SWidth, height = gif->SHeight;
    if (width < desc.Left + desc.Width) width = desc.Left + desc.Width;
    if (height < desc.Top + desc.Height) height = desc.Top + desc.Height;
    if (!map || desc.Width <= 0 || desc.Height <= 0 || !ImageSizeAllowed(width, height))
      return false;
    // A code of 2 bytes gives at most 4096 pixels.
    if (uint64_t{static_cast<uint64_t>(desc.Width)} * desc.Height / 4096 > 1 + static_cast<uint64_t>(static_cast<KVMemorySource*>(gif->UserData)->size))
      return false;
    if (!image.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height), 8)) return false;
    for (int i = 0; i < map->ColorCount && i < 256; ++i) {
      const GifColorType& c = map->Colors[i];
      image.palette[i] = RGBQUAD{c.Blue, c.Green, c.Red, 0};
    }
    uint8_t fill = static_cast<uint8_t>(gif->SBackGroundColor);
    // The transparent entry itself turns white and also becomes the fill, so pixels with that
    // index and the area around the image look the same.
    if (transparent >= 0) {
      image.palette[transparent] = RGBQUAD{255, 255, 255, 0};
      fill = static_cast<uint8_t>(transparent);
    }
    for (int32_t y = 0; y < image.height; ++y) std::memset(image.Row(y), fill, static_cast<size_t>(image.width));
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    std::vector<int> order;
    // order[n] is the row where the nth stored line belongs. For an interlaced height of 10 the
    // passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    if (desc.Interlace) {
      static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) order.push_back(y);
    } else {
      for (int y = 0; y < desc.Height; ++y) order.push_back(y);
    }
    for (int y : order) {
      if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return false;
      std::memcpy(image.Row(desc.Top + y) + desc.Left, line.data(), line.size());
    }
    return true;
  }
}

}  // namespace

bool DecodeGif(const uint8_t* data, size_t size, KVImageBuffer& out) {
  if (size < 6 || std::memcmp(data, "GIF", 3) != 0) return false;
  KVMemorySource source{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadProc, &error);
  if (!gif) return false;
  KVImageBuffer image;
  // The result is kept until giflib is closed, so success and failure share one cleanup, and out
  // is replaced after success alone.
  const bool ok = ReadFirstImage(gif, image);
  DGifCloseFile(gif, &error);
  if (!ok) return false;
  out = std::move(image);
  return true;
}

}  // namespace kvp
