/*
 * Implements an entity that shows a picture in the bounding box of a polyline outline. The outline
 * holds position and size, while the image manager holds the pixels and settings such as rotation,
 * mirroring, contrast and DPI. Move and Scale touch only the outline; Rotate and Mirror change
 * both, so that picture and outline turn together. Copies and stream records carry the picture as
 * BMP bytes, and the settings are applied after those bytes have been loaded.
 */
#include "database/entities/CKVDbImage.h"

#include <cmath>
#include <vector>

#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/KVHitTest.h"
#include "image/manager/CKVImageManager.h"
#include "platform/gdi/KVGdi.h"

namespace {

// The default outline: the open polyline (0, 0), (10, 0), (10, 8), (0, 8).
IKVGePolyline* DefaultOutline() {
  auto* outline = new IKVGePolyline();
  for (const KVGePoint& p : {KVGePoint(0, 0), KVGePoint(10, 0), KVGePoint(10, 8), KVGePoint(0, 8)})
    outline->Add(p);
  return outline;
}

// The picture's settings as the record holds them, after the BMP file.
struct Settings {
  double rotateAngle = 0;
  bool reverse = false;
  bool mirrorHor = false;
  bool mirrorVer = false;
  int16_t contrast = 0;
  int16_t bright = 0;
  int16_t imageType = 0;
  int16_t ditherMode = 0;
  int32_t dpi = 0;
};

// The order of this chain is the layout of the settings in the stream, and GetSettings has to
// follow it field by field.
bool PutSettings(IKVStream* s, const Settings& v) {
  return KV::Put(s, v.rotateAngle) && KV::PutBool(s, v.reverse) && KV::PutBool(s, v.mirrorHor) &&
         KV::PutBool(s, v.mirrorVer) && KV::Put(s, v.contrast) && KV::Put(s, v.bright) &&
         KV::Put(s, v.imageType) && KV::Put(s, v.ditherMode) && KV::Put(s, v.dpi);
}

// A failure part way leaves v partly filled, so the caller reads into a local and applies it only
// after success.
bool GetSettings(IKVStream* s, Settings& v) {
  return KV::Get(s, v.rotateAngle) && KV::GetBool(s, v.reverse) && KV::GetBool(s, v.mirrorHor) &&
         KV::GetBool(s, v.mirrorVer) && KV::Get(s, v.contrast) && KV::Get(s, v.bright) &&
         KV::Get(s, v.imageType) && KV::Get(s, v.ditherMode) && KV::Get(s, v.dpi);
}

Settings SettingsOf(const CKVImageManager& m) {
  Settings v;
  v.rotateAngle = m.GetRotateAngle();
  v.reverse = m.GetIsReverseColor();
  v.mirrorHor = m.GetIsMirrorHor();
  v.mirrorVer = m.GetIsMirrorVer();
  v.contrast = m.GetContrast();
  v.bright = m.GetBright();
  v.imageType = m.GetImageType();
  v.ditherMode = m.GetDitherMode();
  // The record holds the DPI as a 32-bit integer, and CopyFrom goes through the same conversion as
  // a saved picture.
  v.dpi = static_cast<int32_t>(m.GetDPI());
  return v;
}

void Apply(CKVImageManager& m, const Settings& v) {
  m.PutRotateAngle(v.rotateAngle);
  m.PutIsReverseColor(v.reverse);
  m.PutIsMirrorHor(v.mirrorHor);
  m.PutIsMirrorVer(v.mirrorVer);
  m.PutContrast(v.contrast);
  m.PutBright(v.bright);
  m.PutImageType(v.imageType);
  m.PutDitherMode(v.ditherMode);
  m.PutDPI(v.dpi);
}

}  // namespace

// Both members are created here, and the other methods use them without a null check.
CKVDbImage::CKVDbImage() : manager_(std::make_unique<IKVImageManager>()), outline_(DefaultOutline()) {}

// Gives const methods a changeable manager, since constness of the entity does not extend to what
// manager_ points at. The cast relies on GetInnerObject returning a CKVImageManager.
CKVImageManager& CKVDbImage::Manager() const {
  return *static_cast<CKVImageManager*>(manager_->GetInnerObject());
}

void CKVDbImage::CopyFrom(const CKVDbImage& other) {
  if (&other == this) return;
  // Copies into the existing outline object, so a pointer from GetOutline survives a CopyFrom.
  // Read and SetBound put a new object in its place instead.
  outline_->Clonefrom(other.outline_.get());
  CopyCoreFrom(other);
  // The picture passes in memory, never through a shared temporary file.
  std::vector<uint8_t> bmp;
  if (other.Manager().SaveSourceBmp(bmp)) {
    Manager().ReadBmpBytes(bmp.data(), bmp.size());
  } else {
    Manager().Clear();
  }
  // Applied whether or not there was a picture to copy, so the settings match the source in both
  // cases.
  Apply(Manager(), SettingsOf(other.Manager()));
}

// Record: head, the outline's point list (no type byte), attachments, the
// has-image byte, the image block, the end byte.
bool CKVDbImage::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  // An image depth above 0 bits is what counts as having a picture.
  const bool hasImage = manager_->GetImageBit() > 0;
  // The BMP bytes are made before anything is written, so a failed encode
  // never leaves a has-image byte without its block.
  std::vector<uint8_t> bmp;
  // The length goes into the record as a signed 32-bit number, so a BMP of more than 2147483647
  // bytes is refused before the head is written.
  if (hasImage && (!Manager().SaveSourceBmp(bmp) || bmp.size() > 0x7FFFFFFF)) return false;
  if (!WriteHead(stream) || !outline_->Write(stream) || !WriteAttachments(stream) ||
      !KV::PutBool(stream, hasImage))
    return false;
  if (hasImage && (!KV::Put(stream, static_cast<int32_t>(bmp.size())) ||
                   !KV::PutArray(stream, bmp.data(), bmp.size()) ||
                   !PutSettings(stream, SettingsOf(Manager()))))
    return false;
  return WriteEnd(stream);
}

bool CKVDbImage::Read(IKVStream* stream) {
  if (stream == nullptr || !ReadHead(stream)) return false;
  // Read into a fresh outline, so a failure here keeps the old one. Once it is taken over, a later
  // failure no longer brings the old one back.
  KV::db::Owned<IKVGePolyline> outline(new IKVGePolyline());
  if (!outline->Read(stream)) return false;
  outline_ = std::move(outline);
  bool hasImage = false;
  if (!ReadAttachments(stream) || !KV::GetBool(stream, hasImage)) return false;
  if (hasImage) {
    int32_t n = 0;
    std::vector<uint8_t> bmp;
    Settings settings;
    // Length, bytes and settings must all have been read before the manager is touched, so a block
    // cut short leaves the present picture as it was.
    if (!KV::GetCount(stream, n, 1) || !KV::GetBlocks(stream, bmp, n) ||
        !GetSettings(stream, settings))
      return false;
    // A picture that cannot be decoded leaves the entity without one.
    Manager().ReadBmpBytes(bmp.data(), bmp.size());
    // The stored DPI is restored with the other settings.
    Apply(Manager(), settings);
  }
  return ReadEnd(stream);
}

void CKVDbImage::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode) {
  if (display == nullptr) return;
  // A null symbol does not stop the drawing: the picture needs none, and only the order label is
  // left out.
  IKVSymbol* label = ResolveSymbol(symbol, mode);
  long pixelsWide = 0, pixelsHigh = 0;
  manager_->GetImageSize(pixelsWide, pixelsHigh);
  // An image without width or height draws nothing, which also leaves out the label and the array
  // copies.
  if (pixelsWide == 0 || pixelsHigh == 0) return;
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  if (transform == nullptr) return;
  HDC dc = reinterpret_cast<HDC>(static_cast<intptr_t>(display->GethDC()));
  HWND window = nullptr;
  // Without a device context from the display, one is borrowed from its window. The window
  // variable is filled only on this path and tells the end of the method to give the context back,
  // so a return added in between would leak it.
  if (dc == nullptr) {
    window = reinterpret_cast<HWND>(static_cast<intptr_t>(display->GetHWnd()));
    dc = kvp::GetDC(window);
    if (dc == nullptr) return;
  }
  KV::db::Owned<IKVBound> box(GetBound());
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  box->Get(xmin, xmax, ymin, ymax);
  xmin += dx;
  xmax += dx;
  ymin += dy;
  ymax += dy;
  const double width = xmax - xmin, height = ymax - ymin;
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  // Map y grows upwards and screen y downwards, so ymax gives the top edge and ymin the bottom.
  // For the default outline, y = 8 is the top and y = 0 the bottom.
  transform->FromMapPoint(xmin, ymax, 0.0, sx1, sy1);
  transform->FromMapPoint(xmax, ymin, 0.0, sx2, sy2);
  const long left = static_cast<long>(sx1), top = static_cast<long>(sy1);
  const long right = static_cast<long>(sx2), bottom = static_cast<long>(sy2);
  const long hdc = static_cast<long>(reinterpret_cast<intptr_t>(dc));
  if (display->GetType() == IKVDisplay::KVWINDISPLAY) {
    manager_->Draw(hdc, left, right, top, bottom, width, height);
  } else {
    Manager().DrawGL(left, right, top, bottom, width, height, xmin, ymin);
  }
  if (label != nullptr) {
    // The offset is taken out again because DrawOrderLabel receives dx and dy separately. A box
    // from 0 to 10 with dx = 5 was shifted to 5 to 15; its middle is 10, and 10 - 5 = 5 is passed
    // on.
    const KVGePoint centre((xmin + xmax) / 2 - dx, (ymin + ymax) / 2 - dy);
    DrawOrderLabel(display, centre, dx, dy, label);
  }
  // Array copies are painted through the device context at whole-pixel
  // offsets, on either display.
  const double perUnit = transform->ToPoints(1.0);
  WalkArrayCopies(box.get(), dx, dy, [&](double x, double y) {
    // Only the distance from the original counts, as left and top already include dx and dy. At 2
    // pixels per unit a copy 30 units to the right and 10 up gives ox = 60 and oy = 20, and oy is
    // subtracted because up means a smaller screen y.
    const long ox = static_cast<long>((x - dx) * perUnit);
    const long oy = static_cast<long>((y - dy) * perUnit);
    manager_->Draw(hdc, left + ox, right + ox, top - oy, bottom - oy, width, height);
  });
  // Released only here, because the array copies above still paint through the context.
  if (window != nullptr) kvp::ReleaseDC(window, dc);
}

void CKVDbImage::Move(double dx, double dy) { outline_->Move(dx, dy); }

void CKVDbImage::Rotate(const KVGePoint& base, double angle) {
  outline_->Rotate(base, angle);
  // The outline turns in radians while the manager counts in degrees: a quarter turn of about
  // 1.5708 adds 90. The angle accumulates over calls and is not wrapped here.
  Manager().PutRotateAngle(Manager().GetRotateAngle() + angle * kDegreesPerRadian);
}

void CKVDbImage::Scale(const KVGePoint& base, double sx, double sy) { outline_->Scale(base, sx, sy); }

void CKVDbImage::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  outline_->Mirror(p1, p2);
  CKVImageManager& m = Manager();
  // An axis nearer to horizontal toggles the horizontal flag: from (0, 0) to (10, 2) the rise of 2
  // is below the run of 10. A steeper axis, or one at exactly 45 degrees, toggles the vertical
  // flag. Toggling makes a second mirror on the same axis undo the first.
  if (std::fabs(p1.y - p2.y) < std::fabs(p1.x - p2.x)) {
    m.PutIsMirrorHor(!m.GetIsMirrorHor());
  } else {
    m.PutIsMirrorVer(!m.GetIsMirrorVer());
  }
}

IKVBound* CKVDbImage::GetBound() const { return outline_->GetBound(); }

IKVBound* CKVDbImage::GetArrayBound() const { return GrowByArrangement(GetBound()); }

IKV3DBound* CKVDbImage::Get3DBound() const { return FlatBound3D(GetArrayBound()); }

// Tests against the bounding box and not the outline's lines, so a click in the middle of the
// picture hits it.
bool CKVDbImage::IsOn(const KVGePoint& pt, double tol) const {
  KV::db::Owned<IKVBound> box(GetBound());
  return box && box->IsIncludePoint(&pt, tol);
}

bool CKVDbImage::IsIntersectBound(IKVBound* other) const {
  KV::db::Owned<IKVBound> box(GetBound());
  return box && other != nullptr && box->IsIntersectBound(other);
}

namespace {

// Lifts the outline's vertices to z = 0, the form both 3D tests below expect.
std::vector<KVGe3DPoint> FlatVertices(IKVGePolyline* outline) {
  std::vector<KVGe3DPoint> points;
  for (long i = 0; i < outline->GetCount(); ++i) {
    const KVGePoint p = outline->GetAt(i);
    points.emplace_back(p.x, p.y, 0.0);
  }
  return points;
}

}  // namespace

bool CKVDbImage::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                        double tol) const {
  const std::vector<KVGe3DPoint> points = FlatVertices(outline_.get());
  return KV::IsPointOnPointList3D(matrix, zmin, zmax, &points, pt, tol);
}

bool CKVDbImage::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                    IKVBound* box) const {
  const std::vector<KVGe3DPoint> points = FlatVertices(outline_.get());
  return KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &points, box);
}

void CKVDbImage::ReadFile(const char* path) { manager_->ReadFile(path); }

// Takes ownership of the polyline made from the box and frees the old outline, so pointers from
// GetOutline become stale. If the conversion gives null, the old outline stays. The manager's
// rotation and mirror flags do not change.
void CKVDbImage::SetBound(IKVBound& box) {
  IKVGePolyline* outline = box.ConvertToPolyline();
  if (outline != nullptr) outline_.reset(outline);
}
