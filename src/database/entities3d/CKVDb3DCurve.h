#pragma once
// The one body of the 3D polyline and the 3D Bezier chain entities; the
// geometry class is the only difference.
#include <vector>

#include "database/entities3d/IKVDb3DToolPath.h"
#include "database/entity/CKVDbEntityCore.h"
#include "database/entity/KVTechnicsData.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPolyline.h"

template <class Geometry>
class CKVDb3DCurve : public KV::db::CKVDbEntityCore {
 public:
  CKVDb3DCurve();

  KV_DBENTITY_IMPL_DECLARE(CKVDb3DCurve);

  Geometry* GetGeCurve() const { return curve_.get(); }
  void SetGeCurve(Geometry* curve);
  void InitTechnicsData();
  bool GetOutPrintDir() const { return forward_; }
  void SetOutPrintDir(bool forward) { forward_ = forward; }
  double GetImportPointParam() const;
  void SetImportPointParam(double param) { importParam_ = param; }
  KV::db::TaggedGeometryList& Tagged() { return tagged_; }
  IKVDb3DToolPath* GetDb3DToolPath() const { return toolPath_.get(); }
  void SetDb3DToolPath(IKVDb3DToolPath* path);

 private:
  // The points of the hit tests: the polyline's own, the Bezier chain flattened.
  std::vector<KVGe3DPoint> HitPoints() const;
  bool HasPoints() const { return curve_->GetCount() > 0; }
  bool MarksShown(IKVDisplay* display) const;
  void DrawTechnicsMarks(IKVDisplay* display, double dx, double dy);
  void DrawGeometry(IKVDisplay* display, double dx, double dy) const;
  bool ReadToolPath(IKVStream* stream);

  KV::db::Owned<Geometry> curve_;
  bool forward_ = true;
  double importParam_ = 0.0;
  KV::db::TaggedGeometryList tagged_;
  KV::db::Owned<IKVDb3DToolPath> toolPath_;
};

class CKVDb3DPolyline : public CKVDb3DCurve<IKVGe3DPolyline> {};
class CKVDb3DBezier : public CKVDb3DCurve<IKVGe3DBezier> {};
