/*
 * Makes a surface of triangular facets a drawing entity. The surface object is always present but
 * may hold no facets, so drawing and the boxes check HasFacets first. Picking works in 3D only:
 * AnyFacetOutline walks the facets and hands each closed outline to the point list test its caller
 * supplies, while the plane test IsOn reports no hit.
 */
#include "database/entities3d/CKVDb3DSurface.h"

#include <vector>

#include "display/IKVDisplay.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/KVHitTest.h"

namespace {
constexpr int kCorners = 3;
}  // namespace

CKVDb3DSurface::CKVDb3DSurface() : surface_(new IKVGe3DSurface()) {}

void CKVDb3DSurface::CopyFrom(const CKVDb3DSurface& other) {
  if (&other == this) return;
  CopyCoreFrom(other);
  surface_->Clonefrom(other.surface_.get());
}

// Record: head, the surface (no type byte), attachments, end byte.
bool CKVDb3DSurface::Write(IKVStream* stream) const {
  return stream != nullptr && WriteHead(stream) && surface_->Write(stream) &&
         WriteAttachments(stream) && WriteEnd(stream);
}

bool CKVDb3DSurface::Read(IKVStream* stream) {
  return stream != nullptr && ReadHead(stream) && surface_->Read(stream) &&
         ReadAttachments(stream) && ReadEnd(stream);
}

void CKVDb3DSurface::Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy,
                          short mode) {
  if (display == nullptr || !HasFacets()) return;
  IKVSymbol* drawWith = ResolveSymbol(symbol, mode);
  if (drawWith == nullptr) return;
  display->StartDrawing(0, drawWith);
  // The first facet's address is passed with the count, so the facets are taken as one consecutive
  // array; the HasFacets check above makes sure that the first exists.
  display->DrawTriangleGrid(surface_->GetAt(0), surface_->GetCount(), dx, dy, 0.0);
  display->FinishDrawing();
  // The label stands at the centre of the first facet's corners.
  const KVGeTriangleGrid& first = *surface_->GetAt(0);
  double x = 0.0, y = 0.0;
  // Corners with x of 0, 3 and 6 put the label at 3 + dx. Their heights are ignored, as the label
  // stands at z = 0.
  for (int c = 0; c < kCorners; ++c) {
    x += first.pt[c].x;
    y += first.pt[c].y;
  }
  DrawOrderLabelAt(display, KVGe3DPoint(x / kCorners + dx, y / kCorners + dy, 0.0), drawWith);
}

void CKVDb3DSurface::Move(double dx, double dy) { surface_->Move(dx, dy); }

// A facet surface is only moved.
void CKVDb3DSurface::Rotate(const KVGePoint&, double) {}
void CKVDb3DSurface::Scale(const KVGePoint&, double, double) {}
void CKVDb3DSurface::Mirror(const KVGePoint&, const KVGePoint&) {}

// Without facets there is no box, and IsIntersectBound then answers false.
IKVBound* CKVDb3DSurface::GetBound() const { return HasFacets() ? surface_->GetBound() : nullptr; }

IKVBound* CKVDb3DSurface::GetArrayBound() const { return GrowByArrangement(GetBound()); }

IKVBound* CKVDb3DSurface::GetExtendBound() const { return GetArrayBound(); }

IKV3DBound* CKVDb3DSurface::Get3DBound() const {
  return HasFacets() ? surface_->Get3DBound() : nullptr;
}

bool CKVDb3DSurface::IsOn(const KVGePoint&, double) const { return false; }

bool CKVDb3DSurface::IsIntersectBound(IKVBound* box) const {
  KV::db::Owned<IKVBound> own(GetBound());
  return own && box != nullptr && own->IsIntersectBound(box);
}

template <class Test>
bool CKVDb3DSurface::AnyFacetOutline(Test&& test) const {
  const long n = surface_->GetCount();
  std::vector<KVGe3DPoint> outline(kCorners + 1);
  // One buffer serves all facets. Repeating the first corner gives A, B, C, A, so the edge from
  // the third corner back to the first is tested too. The search stops at the first hit, and a
  // surface without facets gives false.
  for (long i = 0; i < n; ++i) {
    const KVGeTriangleGrid& f = *surface_->GetAt(i);
    for (int c = 0; c < kCorners; ++c) outline[static_cast<size_t>(c)] = f.pt[c];
    outline[kCorners] = f.pt[0];
    if (test(outline)) return true;
  }
  return false;
}

bool CKVDb3DSurface::IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
                            double tol) const {
  return AnyFacetOutline([&](const std::vector<KVGe3DPoint>& outline) {
    return KV::IsPointOnPointList3D(matrix, zmin, zmax, &outline, pt, tol);
  });
}

bool CKVDb3DSurface::IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax,
                                        IKVBound* box) const {
  return AnyFacetOutline([&](const std::vector<KVGe3DPoint>& outline) {
    return KV::IsPointListIntersectBound3D(matrix, zmin, zmax, &outline, box);
  });
}

// The entity takes over the surface and releases the old one; null is refused because the other
// methods use surface_ unchecked.
void CKVDb3DSurface::SetGeSurface(IKVGe3DSurface* surface) {
  if (surface == nullptr || surface == surface_.get()) return;
  surface_.reset(surface);
}
