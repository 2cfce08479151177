/*
 * Keeps image lists as shared objects behind HIMAGELIST handles and paints their pictures pixel by
 * pixel. Both ways of adding run through one cutting routine, which copies a bitmap's pixels into
 * equal cells and notes beside each pixel whether it shows, so drawing needs neither the mask nor
 * the mask colour again. Loading a list from a resource chains the rest: the resource is checked
 * and copied into a device bitmap, a list as tall as that bitmap is created, and the bitmap is cut
 * into it and deleted.
 */
#include "platform/win/KVImageList.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/KVGdi.h"
#include "platform/res/KVResName.h"
#include "platform/res/KVResourceLanguage.h"
#include "platform/res/KVResourceModule.h"
#include "platform/win/KVHandleTable.h"

namespace kvp {

namespace {

constexpr int32_t kMaxSide = 256;

// Both vectors hold cx * cy entries and share the index y * cx + x: in a list 16 wide, pixel (3,
// 2) is entry 35.
struct Image {
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top-down
  std::vector<uint8_t> shown;    // 0 where the mask leaves the pixel out
};

struct ImageList {
  int32_t cx = 0;
  int32_t cy = 0;
  std::vector<Image> images;
};

win::HandleTable<ImageList, HIMAGELIST>& TheLists() {
  static win::HandleTable<ImageList, HIMAGELIST> lists(0x4A10);
  return lists;
}

std::shared_ptr<ImageList> Find(HIMAGELIST handle) { return TheLists().Find(handle); }

// The stored pixel has red in bits 16 to 23, while a COLORREF has it in the low byte, so the
// channels are taken apart and put together again: 0x00FF8000 gives red 0xFF, green 0x80, blue 0.
COLORREF ToColour(uint32_t pixel) {
  return KV_RGB(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel));
}

// The pictures of a bitmap, cut into images; keep says which pixels show.
template <class Keep>
int32_t AddCut(HIMAGELIST handle, HBITMAP bitmap, Keep keep) {
  const std::shared_ptr<ImageList> list = Find(handle);
  KVBitmapPixels source;
  // A bitmap narrower than one image fails here, so a call that succeeds adds at least one image.
  if (!list || !GetBitmapPixels(bitmap, &source) || source.width < list->cx || source.height < 1) return -1;
  const int32_t first = static_cast<int32_t>(list->images.size());
  // Only whole cells are cut. A bitmap 50 wide with cx 16 gives images at 0, 16 and 32, and its
  // last 2 columns are dropped.
  for (int32_t left = 0; left + list->cx <= source.width; left += list->cx) {
    Image image;
    // Cells start out black and hidden, so when the bitmap is shorter than cy, the rows it lacks
    // are never drawn.
    image.pixels.assign(static_cast<size_t>(list->cx) * list->cy, 0);
    image.shown.assign(image.pixels.size(), 0);
    for (int32_t y = 0; y < list->cy && y < source.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(source.bits + y * source.stride);
      for (int32_t x = 0; x < list->cx; ++x) {
        const size_t at = static_cast<size_t>(y) * list->cx + x;
        image.pixels[at] = row[left + x] & 0x00FFFFFF;
        // keep gets coordinates in the whole bitmap, not in the cell, because a mask bitmap spans
        // the same strip as the picture. The top byte is already cleared from the pixel it sees.
        image.shown[at] = keep(left + x, y, image.pixels[at]) ? 1 : 0;
      }
    }
    list->images.push_back(std::move(image));
  }
  return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int32_t cx, int32_t cy, UINT /*flags*/, int32_t /*initial*/, int32_t /*grow*/) {
  // A cx of at least 1 is also what makes the cutting loop in AddCut advance.
  if (cx < 1 || cy < 1 || cx > kMaxSide || cy > kMaxSide) return nullptr;
  auto list = std::make_shared<ImageList>();
  list->cx = cx;
  list->cy = cy;
  return TheLists().Add(std::move(list));
}

bool ImageList_Destroy(HIMAGELIST handle) { return TheLists().Remove(handle); }

int32_t ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  KVBitmapPixels maskPixels;
  // A mask that cannot be read counts as no mask, and then every pixel shows. The lambda only
  // borrows maskPixels, which works because AddCut is done with it before returning.
  const bool hasMask = mask != nullptr && GetBitmapPixels(mask, &maskPixels);
  return AddCut(handle, image, [&](int32_t x, int32_t y, uint32_t) {
    if (!hasMask || x >= maskPixels.width || y >= maskPixels.height) return true;
    const auto* row = reinterpret_cast<const uint32_t*>(maskPixels.bits + y * maskPixels.stride);
    return (row[x] & 0x00FFFFFF) != 0x00FFFFFF;
  });
}

int32_t ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask) {
  return AddCut(handle, image, [mask](int32_t, int32_t, uint32_t pixel) {
    // CLR_NONE has to be tested before the mask is cut to 24 bits, since it would then equal white
    // and hide white pixels.
    return mask == CLR_NONE || ToColour(pixel) != (mask & 0x00FFFFFF);
  });
}

bool ImageList_Remove(HIMAGELIST handle, int32_t index) {
  const std::shared_ptr<ImageList> list = Find(handle);
  if (!list) return false;
  if (index == -1) {
    list->images.clear();
    return true;
  }
  if (index < 0 || index >= static_cast<int32_t>(list->images.size())) return false;
  // Later images move down by one, so indexes a caller holds beyond this one must be lowered.
  list->images.erase(list->images.begin() + index);
  return true;
}

int32_t ImageList_GetImageCount(HIMAGELIST handle) {
  const std::shared_ptr<ImageList> list = Find(handle);
  // 0 stands for an empty list as well as for an unknown handle.
  return list ? static_cast<int32_t>(list->images.size()) : 0;
}

bool ImageList_GetIconSize(HIMAGELIST handle, int32_t* cx, int32_t* cy) {
  const std::shared_ptr<ImageList> list = Find(handle);
  if (!list || cx == nullptr || cy == nullptr) return false;
  *cx = list->cx;
  *cy = list->cy;
  return true;
}

bool ImageList_Draw(HIMAGELIST handle, int32_t index, HDC hdc, int32_t x, int32_t y, UINT /*style*/) {
  const std::shared_ptr<ImageList> list = Find(handle);
  if (!list || index < 0 || index >= static_cast<int32_t>(list->images.size())) return false;
  const Image& image = list->images[static_cast<size_t>(index)];
  RECT clip;
  GetClipBox(hdc, &clip);
  for (int32_t row = 0; row < list->cy; ++row) {
    if (y + row < clip.top || y + row >= clip.bottom) continue;
    for (int32_t col = 0; col < list->cx; ++col) {
      const size_t at = static_cast<size_t>(row) * list->cx + col;
      // The clip box is half-open: a column equal to clip.right is already outside.
      if (image.shown[at] == 0 || x + col < clip.left || x + col >= clip.right) continue;
      SetPixel(hdc, x + col, y + row, ToColour(image.pixels[at]));
    }
  }
  return true;
}

HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, uintptr_t bitmapId, int32_t cx, int32_t grow, COLORREF mask) {
  HBITMAP bitmap = LoadBitmap(instance, bitmapId);
  if (bitmap == nullptr) return nullptr;
  BITMAP info;
  GetObject(bitmap, sizeof info, &info);
  // The list takes its height from the bitmap, so the bitmap is one row of images. A height or cx
  // outside 1 to 256 gives a null list, and the bitmap is still deleted below.
  HIMAGELIST list = ImageList_Create(cx, info.bmHeight, ILC_COLOR32 | ILC_MASK, 4, grow);
  if (list != nullptr && ImageList_AddMasked(list, bitmap, mask) < 0) {
    // Cutting fails when the bitmap is narrower than cx; the empty list is dropped so that the
    // caller gets null.
    ImageList_Destroy(list);
    list = nullptr;
  }
  DeleteObject(bitmap);
  return list;
}

HBITMAP LoadBitmap(HINSTANCE instance, uintptr_t bitmapId) {
  if (instance != nullptr || bitmapId == 0 || bitmapId > 0xFFFF) return nullptr;
  const auto own = res::OwnResources();
  if (!own) return nullptr;
  const res::ResourceRef* ref = own->FindBest(res::ResName::Id(res::kTypeBitmap),
                                              res::ResName::Id(static_cast<uint16_t>(bitmapId)),
                                              GetResourceLanguage());
  if (ref == nullptr || ref->size < sizeof(BITMAPINFOHEADER)) return nullptr;
  const uint8_t* data = own->Data(*ref);
  BITMAPINFOHEADER header;
  // Copied out rather than cast, because the resource bytes need not be aligned for the structure.
  std::memcpy(&header, data, sizeof header);
  // Longer header variants pass as long as they fit in the resource. A negative height marks rows
  // stored top-down, and its sign is removed below.
  if (header.biSize < sizeof header || header.biSize > ref->size || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biWidth > 4096 || header.biHeight > 4096 || header.biHeight < -4096) {
    return nullptr;
  }
  // With no count given, a bitmap of up to 8 bits has a full palette: 4 bits mean 16 colours, so
  // after a 40-byte header the pixels start at 40 + 16 * 4 = 104.
  size_t colours = header.biClrUsed != 0 ? header.biClrUsed : (header.biBitCount <= 8 ? size_t{1} << header.biBitCount : 0);
  const int64_t height = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
  const size_t bitsOffset = header.biSize + colours * sizeof(RGBQUAD);
  const int64_t bitsSize = KV_DibRowBytes(header.biWidth, header.biBitCount) * height;
  // The order matters: an oversized colour count is refused before the offset built from it is
  // used, and the offset is compared with the size before the unsigned subtraction, which would
  // otherwise wrap.
  if (colours > 256 || bitsOffset > ref->size || static_cast<int64_t>(ref->size - bitsOffset) < bitsSize) return nullptr;
  // The header and colours, aligned for the transfer.
  std::vector<uint32_t> info((bitsOffset + 3) / 4, 0);
  std::memcpy(info.data(), data, bitsOffset);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, header.biWidth, static_cast<int32_t>(height));
  HGDIOBJ old = SelectObject(dc, bitmap);
  const int32_t copied = StretchDIBits(dc, 0, 0, header.biWidth, static_cast<int32_t>(height), 0, 0, header.biWidth,
                                       static_cast<int32_t>(height), data + bitsOffset,
                                       reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  // The bitmap must be out of the device context before it is deleted or handed to the caller.
  SelectObject(dc, old);
  DeleteDC(dc);
  if (copied == 0) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

}  // namespace kvp
