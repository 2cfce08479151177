/*
 * Ties the polyline entity to its own implementation object, to which the macro-generated curve
 * operations forward.
 */
#include "database/entities3d/IKVDb3DPolyline.h"

#include "database/entities3d/CKVDb3DCurve.h"

IKVDb3DPolyline::IKVDb3DPolyline() : impl_(std::make_unique<CKVDb3DPolyline>()) {}
IKVDb3DPolyline::~IKVDb3DPolyline() = default;

KV_DBENTITY_DEFINE(IKVDb3DPolyline, KVDB3DPOLYLINE, "IKVDb3DPolyline");
KV_DB3DCURVE_DEFINE(IKVDb3DPolyline, IKVGe3DPolyline);
