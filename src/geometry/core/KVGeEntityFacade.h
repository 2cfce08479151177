/*
 * Generates the thin outer layer of the geometry classes: each generated method passes its
 * arguments to impl_ and returns the result, so geometric rules and edge cases belong in the
 * implementation. Boxes are the exception, since callers exchange IKVBound objects while
 * implementations work with KVGeBoxValue, and the two helper functions convert between them. A
 * plane curve combines the entity and curve pairs, and a space curve combines the entity and 3D
 * pairs. A signature changed in one macro must change in its partner and, for the plane
 * operations, in the interface too.
 */
#pragma once
// The forwarding of the geometry interfaces, written once. A facade declares
// the operations it forwards with the DECLARE macros in its class body and
// defines them with the DEFINE macros in its source, where its implementation
// object (member impl_) is a complete type:
//   KV_GEENTITY_DECLARE() / KV_GEENTITY_DEFINE(Facade, type code, class name)
//     the fifteen IKVGeEntity operations; every geometry facade;
//   KV_GECURVE_DECLARE() / KV_GECURVE_DEFINE(Facade)
//     the thirteen IKVGeCurve operations; the plane curves;
//   KV_GE3DCURVE_DECLARE(Facade) / KV_GE3DCURVE_DEFINE(Facade)
//     the fourteen operations of the space curves (3D polyline and Bezier chain).
// The implementation provides CopyFrom(const Impl&) and, under the same names
// and arguments, every forwarded operation, with two exceptions: the box is
// GetBoundValue(KVGeBoxValue&) (false for no box) and the box test takes the
// box value, IsIntersectBound(const KVGeBoxValue&).
#include <type_traits>

#include "geometry/core/IKVGeCurve.h"
#include "geometry/core/KVFacadeForwarding.h"

// The two space types are used here only as pointers, so declaring them is enough and their
// headers stay out of each facade that includes this one.
class IKV3DBound;
class IKVGe3DPolyline;
// Enough for the references and pointers in the helpers below, but KV_GEENTITY_DEFINE creates a
// local KVGeBoxValue, so a source using that macro needs the full type from KVGeMath.h.
struct KVGeBoxValue;

namespace KV::geom {
// A new box object holding box when has is true, else null.
IKVBound* NewBoundIf(bool has, const KVGeBoxValue& box);
// The limits of a box object; null for a null box.
const KVGeBoxValue* BoxValueOf(IKVBound* box);
}  // namespace KV::geom

// The methods take the access of the section where the macro stands, since it sets none itself.
// Each override makes the compiler reject a signature that drifts from IKVGeEntity. The last
// declaration has no semicolon, so the class body supplies it. KVGEOTYPE needs no qualifier here
// because it is found as a member inherited from the interface.
#define KV_GEENTITY_DECLARE()                                        \
  const char* GetClassNameA() override;                              \
  void* GetRawObject() override;                                     \
  void Release() override;                                           \
  KVGEOTYPE GetType() override;                                      \
  IKVGeEntity* Clone() override;                                     \
  void Clonefrom(IKVGeEntity* other) override;                       \
  bool Write(IKVStream* stream) override;                            \
  bool Read(IKVStream* stream) override;                             \
  IKVBound* GetBound() override;                                     \
  bool IsOn(const KVGePoint& pt, double tol) override;               \
  bool IsIntersectBound(IKVBound* box) override;                     \
  void Move(double dx, double dy) override;                          \
  void Rotate(const KVGePoint& base, double angle) override;         \
  void Scale(const KVGePoint& base, double sx, double sy) override;  \
  void Mirror(const KVGePoint& p1, const KVGePoint& p2) override

// GetBound asks the implementation for a value first and makes an object only when has is true, so
// an empty curve yields null and the default limits in box are not passed on as a result.
// IsIntersectBound goes the other way: a null box gives a null value, and the && then answers
// false before *value is read. KVGEOTYPE is handed on as a bare name because a return type written
// before Facade:: is looked up outside the class and must be qualified with the interface. The
// closing static_assert checks the base class and takes the semicolon written after the macro.
#define KV_GEENTITY_DEFINE(Facade, TypeCode, ClassName)                                    \
  KV_FACADE_COPY_DEFINE(Facade, IKVGeEntity, KVGEOTYPE, TypeCode, ClassName)                \
  IKVBound* Facade::GetBound() {                                                            \
    KVGeBoxValue box;                                                                       \
    const bool has = impl_->GetBoundValue(box);                                             \
    return KV::geom::NewBoundIf(has, box);                                                  \
  }                                                                                         \
  bool Facade::IsOn(const KVGePoint& pt, double tol) { return impl_->IsOn(pt, tol); }       \
  bool Facade::IsIntersectBound(IKVBound* box) {                                            \
    const KVGeBoxValue* value = KV::geom::BoxValueOf(box);                                  \
    return value != nullptr && impl_->IsIntersectBound(*value);                             \
  }                                                                                         \
  KV_FACADE_MOVE_DEFINE(Facade)                                                             \
  static_assert(std::is_base_of_v<IKVGeEntity, Facade>, #Facade " is a geometry")

// Stands beside KV_GEENTITY_DECLARE, not instead of it: IKVGeCurve inherits the entity operations,
// and leaving either set out keeps the facade abstract, so the new Facade() in Clone would not
// compile. Split results and parts are typed IKVGeCurve, which lets an implementation hand back
// pieces of another curve class.
#define KV_GECURVE_DECLARE()                                                                  \
  KVGePoint GetEndPoint() override;                                                           \
  KVGePoint GetStartPoint() override;                                                         \
  double GetLength() override;                                                                \
  bool IsClose(double tol) override;                                                          \
  void Reverse() override;                                                                    \
  bool SplitCurveByParamOfPoint(double param, IKVGeCurve** first, IKVGeCurve** second)        \
      override;                                                                               \
  IKVGePolyline* Densify(double step, bool flag) override;                                    \
  double GetTotalParam() override;                                                            \
  double GetParam(KVGePoint& pt, double tol) override;                                        \
  double GetParamByLength(double len) override;                                               \
  bool GetPointByParam(double param, KVGePoint& out) override;                                \
  double GetTangentByParam(double param) override;                                            \
  IKVGeCurve* GetPartCurve(double p1, double p2) override

// Nothing is checked on the way: a parameter outside the range, a step of zero or a null first or
// second reaches the implementation as given, which has to deal with it. GetParam takes pt by
// non-const reference, so a change the implementation makes to it reaches the caller. The
// static_assert demands IKVGeCurve here, a stricter base than the entity macro asks for.
#define KV_GECURVE_DEFINE(Facade)                                                             \
  KVGePoint Facade::GetEndPoint() { return impl_->GetEndPoint(); }                            \
  KVGePoint Facade::GetStartPoint() { return impl_->GetStartPoint(); }                        \
  double Facade::GetLength() { return impl_->GetLength(); }                                   \
  bool Facade::IsClose(double tol) { return impl_->IsClose(tol); }                            \
  void Facade::Reverse() { impl_->Reverse(); }                                                \
  bool Facade::SplitCurveByParamOfPoint(double param, IKVGeCurve** first,                     \
                                        IKVGeCurve** second) {                                \
    return impl_->SplitCurveByParamOfPoint(param, first, second);                             \
  }                                                                                           \
  IKVGePolyline* Facade::Densify(double step, bool flag) { return impl_->Densify(step, flag); } \
  double Facade::GetTotalParam() { return impl_->GetTotalParam(); }                           \
  double Facade::GetParam(KVGePoint& pt, double tol) { return impl_->GetParam(pt, tol); }     \
  double Facade::GetParamByLength(double len) { return impl_->GetParamByLength(len); }        \
  bool Facade::GetPointByParam(double param, KVGePoint& out) {                                \
    return impl_->GetPointByParam(param, out);                                                \
  }                                                                                           \
  double Facade::GetTangentByParam(double param) { return impl_->GetTangentByParam(param); }  \
  IKVGeCurve* Facade::GetPartCurve(double p1, double p2) { return impl_->GetPartCurve(p1, p2); } \
  static_assert(std::is_base_of_v<IKVGeCurve, Facade>, #Facade " is a curve")

// These are new virtual methods without override, because the space curves share no curve
// interface that declares them. The macro needs the class name for the split, whose two results
// are of the facade's own class, unlike the plane split. With the usual compilers the order of
// virtual declarations fixes their places in the virtual table, so reordering or inserting one
// breaks callers that were built separately. The two GetParam overloads differ in argument count:
// one takes a matrix and a plane point, the other a space point.
#define KV_GE3DCURVE_DECLARE(Facade)                                                     \
  virtual IKV3DBound* Get3DBound();                                                      \
  virtual KVGe3DPoint GetStartPoint();                                                   \
  virtual KVGe3DPoint GetEndPoint();                                                     \
  virtual double GetLength();                                                            \
  virtual bool IsClose(double tol);                                                      \
  virtual void Reverse();                                                                \
  virtual bool SplitCurveByParamOfPoint(double u, Facade** first, Facade** second);      \
  virtual IKVGe3DPolyline* Densify(double step, bool flag);                              \
  virtual double GetTotalParam();                                                        \
  virtual double GetParam(double* const matrix, KVGePoint& p, double tol);               \
  virtual double GetParam(KVGe3DPoint& p, double tol);                                   \
  virtual double GetParamByLength(double len);                                           \
  virtual bool GetPointByParam(double u, KVGe3DPoint& out);                              \
  virtual KVGe3DPoint GetTangentByParam(double u)

// Get3DBound passes on the object its implementation returns, while the plane box of the same
// curve still comes from KV_GEENTITY_DEFINE, which builds it from a value. The const in double*
// const matrix protects only the pointer parameter itself, so the implementation can write to the
// numbers behind it. The static_assert can ask only for IKVGeEntity, as there is no common base
// for space curves.
#define KV_GE3DCURVE_DEFINE(Facade)                                                       \
  IKV3DBound* Facade::Get3DBound() { return impl_->Get3DBound(); }                        \
  KVGe3DPoint Facade::GetStartPoint() { return impl_->GetStartPoint(); }                  \
  KVGe3DPoint Facade::GetEndPoint() { return impl_->GetEndPoint(); }                      \
  double Facade::GetLength() { return impl_->GetLength(); }                               \
  bool Facade::IsClose(double tol) { return impl_->IsClose(tol); }                        \
  void Facade::Reverse() { impl_->Reverse(); }                                            \
  bool Facade::SplitCurveByParamOfPoint(double u, Facade** first, Facade** second) {      \
    return impl_->SplitCurveByParamOfPoint(u, first, second);                             \
  }                                                                                       \
  IKVGe3DPolyline* Facade::Densify(double step, bool flag) { return impl_->Densify(step, flag); } \
  double Facade::GetTotalParam() { return impl_->GetTotalParam(); }                       \
  double Facade::GetParam(double* const matrix, KVGePoint& p, double tol) {               \
    return impl_->GetParam(matrix, p, tol);                                               \
  }                                                                                       \
  double Facade::GetParam(KVGe3DPoint& p, double tol) { return impl_->GetParam(p, tol); } \
  double Facade::GetParamByLength(double len) { return impl_->GetParamByLength(len); }    \
  bool Facade::GetPointByParam(double u, KVGe3DPoint& out) {                              \
    return impl_->GetPointByParam(u, out);                                                \
  }                                                                                       \
  KVGe3DPoint Facade::GetTangentByParam(double u) { return impl_->GetTangentByParam(u); } \
  static_assert(std::is_base_of_v<IKVGeEntity, Facade>, #Facade " is a geometry")
