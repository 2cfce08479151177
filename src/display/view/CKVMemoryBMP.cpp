/*
 * Collects tracks in an off-screen GDI bitmap that covers a rectangle of the map, then shows the
 * bitmap as one textured OpenGL quad over that rectangle. CreateMemoryBmp must come first, as it
 * sets the bounds and scales the other methods convert with. DrawTrack changes only the bitmap;
 * ShowMemoryBmp reads it back, turns it into RGBA in texture_ and passes that to DrawTexture,
 * which needs a current rendering context. The bitmap is selected into the memory context only
 * while an operation uses it.
 */
#include "display/view/CKVMemoryBMP.h"

#include <cmath>

#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "platform/gdi/KVGdi.h"
#include "platform/gl/KVGL.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// A pixel coordinate of a map value, truncated toward zero and held inside
// the 32-bit range.
int32_t Truncate(double v) {
  // Written as a negation so that NaN also ends here; converting NaN or an out-of-range value to
  // an integer is undefined.
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Selects the bitmap into the memory context for the life of the scope.
class Selected {
 public:
  // Keeps the previous object so that the bitmap is free again after each operation: GetDIBits in
  // ShowMemoryBmp requires a bitmap that is not selected into a context.
  Selected(HDC dc, HBITMAP bitmap) : dc_(dc), previous_(kvp::SelectObject(dc, bitmap)) {}
  ~Selected() { kvp::SelectObject(dc_, previous_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A solid pen one pixel wide selected into a context for the life of the scope.
class SolidPen {
 public:
  SolidPen(HDC dc, COLORREF colour)
      : dc_(dc), pen_(kvp::CreatePen(PS_SOLID, 1, colour)), previous_(kvp::SelectObject(dc, pen_)) {}
  ~SolidPen() {
    // The old pen goes back first, because a pen must not be deleted while it is selected.
    kvp::SelectObject(dc_, previous_);
    kvp::DeleteObject(pen_);
  }
  SolidPen(const SolidPen&) = delete;
  SolidPen& operator=(const SolidPen&) = delete;

 private:
  HDC dc_;
  // Must stay ahead of previous_: members are initialised in declaration order, and the selection
  // needs the finished pen.
  HPEN pen_;
  HGDIOBJ previous_;
};

}  // namespace

CKVMemoryBMP::~CKVMemoryBMP() { Free(); }

// Leaves the object empty but reusable, and may be called repeatedly. The bounds, scales and
// valid_ keep their values.
void CKVMemoryBMP::Free() {
  if (memoryDC_ != nullptr) kvp::DeleteDC(memoryDC_);
  if (bitmap_ != nullptr) kvp::DeleteObject(bitmap_);
  memoryDC_ = nullptr;
  bitmap_ = nullptr;
  texture_.clear();
  texture_.shrink_to_fit();
  width_ = 0;
  height_ = 0;
}

void CKVMemoryBMP::CreateMemoryBmp(int width, int height, double xmin, double ymin, double xmax,
                                   double ymax, bool whiteBackground) {
  Free();
  width_ = width;
  height_ = height;
  xmin_ = xmin;
  ymin_ = ymin;
  xmax_ = xmax;
  ymax_ = ymax;
  white_ = whiteBackground;
  // Pixels per map unit: 200 pixels over 0 to 50 give 4. The two bounds of an axis must differ for
  // the scale to be finite.
  scaleX_ = static_cast<float>(width / (xmax - xmin));
  scaleY_ = static_cast<float>(height / (ymax - ymin));
  HDC screen = kvp::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  memoryDC_ = kvp::CreateCompatibleDC(screen);
  // Made from the screen context, since a fresh memory context holds a monochrome bitmap and would
  // yield another one.
  bitmap_ = kvp::CreateCompatibleBitmap(screen, width, height);
  kvp::DeleteDC(screen);
  // If just one of the two was created it stays in its member until Free; the other methods test
  // both handles before drawing.
  if (memoryDC_ == nullptr || bitmap_ == nullptr) return;
  Fill();
  texture_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

// Callers check both handles first. FillRect leaves out the right and bottom edges, so width_ and
// height_ cover exactly the whole bitmap.
void CKVMemoryBMP::Fill() {
  const Selected selected(memoryDC_, bitmap_);
  const RECT all{0, 0, width_, height_};
  HBRUSH brush = kvp::CreateSolidBrush(white_ ? kWhite : kBlack);
  kvp::FillRect(memoryDC_, &all, brush);
  kvp::DeleteObject(brush);
}

void CKVMemoryBMP::Clear() {
  if (memoryDC_ == nullptr || bitmap_ == nullptr) return;
  Fill();
}

POINT CKVMemoryBMP::PixelOf(const double* point) const {
  POINT p;
  // With bounds 0 to 50 on both axes and 200 by 200 pixels, the point (10, 45) becomes pixel (40,
  // 20): y is measured down from ymax_ because bitmap rows grow downwards.
  p.x = Truncate((point[0] - xmin_) * scaleX_);
  p.y = Truncate((ymax_ - point[1]) * scaleY_);
  return p;
}

void CKVMemoryBMP::DrawTrack(const double* from, const double* to, unsigned long colour) {
  if (memoryDC_ == nullptr || bitmap_ == nullptr || from == nullptr || !valid_) return;
  const Selected selected(memoryDC_, bitmap_);
  // Rounding can put a point one pixel away from a line's start: 10.6 paints pixel 11 here, while
  // PixelOf gives 10.
  if (to == nullptr) {
    // A single point is rounded to the nearest pixel.
    kvp::SetPixel(memoryDC_, Truncate((from[0] - xmin_) * scaleX_ + 0.5),
                  Truncate((ymax_ - from[1]) * scaleY_ + 0.5), static_cast<COLORREF>(colour));
    return;
  }
  const SolidPen pen(memoryDC_, static_cast<COLORREF>(colour));
  const POINT a = PixelOf(from);
  const POINT b = PixelOf(to);
  kvp::MoveToEx(memoryDC_, a.x, a.y, nullptr);
  // LineTo leaves out its end pixel, so b is painted only when a following segment starts there,
  // and a move within one pixel draws nothing.
  kvp::LineTo(memoryDC_, b.x, b.y);
}

void CKVMemoryBMP::DrawTrack(const double* from, IKVGeCurve* curve, unsigned long colour) {
  if (memoryDC_ == nullptr || bitmap_ == nullptr || curve == nullptr || !valid_) return;
  IKVGePolyline* dense = curve->Densify(kCurveTolerance, true);
  if (dense == nullptr) return;
  // Joins the previous position to the curve's start. Here from may be null, in which case the
  // curve is drawn alone.
  if (from != nullptr) dense->InsertAt(0, KVGePoint(from[0], from[1]));
  // Counted after the insertion, so the added point has its slot.
  std::vector<POINT> pixels(static_cast<size_t>(dense->GetCount()));
  for (size_t i = 0; i < pixels.size(); ++i) {
    const KVGePoint v = dense->GetAt(static_cast<long>(i));
    const double xy[2] = {v.x, v.y};
    pixels[i] = PixelOf(xy);
  }
  dense->Release();
  const Selected selected(memoryDC_, bitmap_);
  const SolidPen pen(memoryDC_, static_cast<COLORREF>(colour));
  kvp::Polyline(memoryDC_, pixels.data(), static_cast<int32_t>(pixels.size()));
}

void CKVMemoryBMP::ShowMemoryBmp() {
  if (width_ == 0 || height_ == 0 || bitmap_ == nullptr || !valid_) return;
  // Read back as 24-bit rows, bottom row first, each padded to 4 bytes.
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width_;
  // A positive height asks for bottom-up rows, the order in which OpenGL takes texture rows, so no
  // flip is needed.
  info.bmiHeader.biHeight = height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Width 5 needs 15 bytes and gets 16; width 4 needs 12 and gets 12.
  const size_t stride = (static_cast<size_t>(width_) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> rows(stride * static_cast<size_t>(height_));
  HDC screen = kvp::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const int32_t lines = kvp::GetDIBits(screen, bitmap_, 0, static_cast<UINT>(height_), rows.data(),
                                       &info, DIB_RGB_COLORS);
  kvp::DeleteDC(screen);
  if (lines <= 0) return;
  texture_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  uint8_t* out = texture_.data();
  for (int32_t y = 0; y < height_; ++y) {
    const uint8_t* in = rows.data() + stride * static_cast<size_t>(y);
    for (int32_t x = 0; x < width_; ++x, in += 3, out += 4) {
      // GDI stores blue, green, red; the texture wants red, green, blue.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      // All three channels must be high, so white background turns transparent while pure yellow
      // stays opaque. A track in near-white vanishes too, whichever background was chosen.
      const bool nearWhite = in[0] >= kNearWhite && in[1] >= kNearWhite && in[2] >= kNearWhite;
      out[3] = nearWhite ? 0 : 255;
    }
  }
  DrawTexture();
}

void CKVMemoryBMP::DrawTexture() const {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter expects mipmaps; with only level 0 loaded, the texture would be
  // incomplete and not applied.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture_.data());
  // Under the default texture environment the texels are multiplied by the current colour, so
  // white leaves them unchanged. The colour stays white afterwards.
  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_ALPHA_TEST);
  // Fragments that fail this test write neither colour nor depth, so the transparent parts of the
  // quad hide nothing.
  glAlphaFunc(GL_GREATER, kAlphaThreshold);
  glPushMatrix();
  const auto x0 = static_cast<GLfloat>(xmin_), x1 = static_cast<GLfloat>(xmax_);
  const auto y0 = static_cast<GLfloat>(ymin_), y1 = static_cast<GLfloat>(ymax_);
  glBegin(GL_QUADS);
  // Texture row 0 is the bitmap's bottom row, hence t = 0 belongs to ymin_.
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(x0, y0, kQuadHeight);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(x1, y0, kQuadHeight);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(x1, y1, kQuadHeight);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(x0, y1, kQuadHeight);
  glEnd();
  glPopMatrix();
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &texture);
}

// Takes bitmap coordinates from the top left, not map values, and returns a COLORREF with red in
// the low byte. The result for a position outside equals GDI's own CLR_INVALID.
uint32_t CKVMemoryBMP::GetPixel(int x, int y) const {
  if (memoryDC_ == nullptr || bitmap_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_)
    return 0xFFFFFFFFu;
  const Selected selected(memoryDC_, bitmap_);
  return kvp::GetPixel(memoryDC_, x, y);
}
