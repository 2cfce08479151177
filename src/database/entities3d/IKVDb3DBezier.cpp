/*
 * Ties the Bezier entity to an implementation object that it creates and destroys with itself.
 */
#include "database/entities3d/IKVDb3DBezier.h"

#include "database/entities3d/CKVDb3DCurve.h"

IKVDb3DBezier::IKVDb3DBezier() : impl_(std::make_unique<CKVDb3DBezier>()) {}
IKVDb3DBezier::~IKVDb3DBezier() = default;

KV_DBENTITY_DEFINE(IKVDb3DBezier, KVDB3DBEZIER, "IKVDb3DBezier");
KV_DB3DCURVE_DEFINE(IKVDb3DBezier, IKVGe3DBezier);
