#include "geometry/curves/CKVGeCompositeCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "foundation/stream/KVStreamIO.h"
#include "geometry/curves/CKVGeBezier.h"
#include "geometry/curves/CKVGeCircArc.h"
#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/curves/KVBezierFlatten.h"
#include "geometry/core/KVGeBoundValue.h"
#include "geometry/core/KVGeRunningSums.h"

using KV::geom::Distance;
using KV::geom::Owned;
using Children = std::vector<Owned<IKVGeCurve>>;

namespace {

// Smallest record of a child with its code: the code and an empty chain.
constexpr size_t kMinChildBytes = 4 + 5;

thread_local int readDepth = 0;

struct DepthGuard {
  DepthGuard() { ++readDepth; }
  ~DepthGuard() { --readDepth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// A negative total (a polyline without points) is an empty range.
double TotalOf(IKVGeCurve* c) {
  const double t = c->GetTotalParam();
  return t > 0.0 ? t : 0.0;
}

IKVGeCurve* CloneCurve(IKVGeCurve* c) {
  IKVGeEntity* copy = c->Clone();
  auto* curve = dynamic_cast<IKVGeCurve*>(copy);
  if (curve == nullptr && copy != nullptr) copy->Release();
  return curve;
}

void AppendClones(Children& to, const Children& from, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    if (IKVGeCurve* c = CloneCurve(from[i].get())) to.emplace_back(c);
  }
}

IKVGeCompositeCurve* NewChain(Children&& children) {
  auto* chain = new IKVGeCompositeCurve();
  for (auto& c : children) chain->AddCurve(c.release());
  return chain;
}

// One curve is handed out as itself; none as null; more as a normalised chain.
IKVGeCurve* HandOut(Children&& pieces) {
  if (pieces.empty()) return nullptr;
  if (pieces.size() == 1) return pieces[0].release();
  IKVGeCompositeCurve* chain = NewChain(std::move(pieces));
  chain->Normalize();
  return chain;
}

IKVGeCompositeCurve* AsChain(IKVGeCurve* c) {
  return c->GetType() == IKVGeEntity::KVGECOMPOSITECURVE
             ? static_cast<IKVGeCompositeCurve*>(c->GetRawObject())
             : nullptr;
}

// The edit notice of a curve of the library's own classes; null for any other
// (a host's curve, or a class derived from ours, may change unseen).
KV::geom::EditNotice* NoticeOf(IKVGeCurve* c) {
  if (c == nullptr) return nullptr;
  const std::type_info& type = typeid(*c);
  if (type == typeid(IKVGePolyline)) return &static_cast<IKVGePolyline*>(c)->GetImpl()->Notice();
  if (type == typeid(IKVGeBezier)) return &static_cast<IKVGeBezier*>(c)->GetImpl()->Notice();
  if (type == typeid(IKVGeCircArc)) return &static_cast<IKVGeCircArc*>(c)->GetImpl()->Notice();
  if (type == typeid(IKVGeCompositeCurve))
    return &static_cast<IKVGeCompositeCurve*>(c)->GetImpl()->Notice();
  return nullptr;
}

// Parameters are whole numbers (counts of pieces), so below this a walk that
// subtracts them one by one from t gets t less their sum exactly.
constexpr double kExactParams = 4503599627370496.0;  // 2^52

// Whether curve is the chain target or holds it somewhere inside.
bool Holds(IKVGeCurve* curve, const CKVGeCompositeCurve* target) {
  IKVGeCompositeCurve* chain = AsChain(curve);
  if (chain == nullptr) return false;
  if (chain->GetImpl() == target) return true;
  for (long i = 0; i < chain->GetCount(); ++i) {
    if (Holds(chain->GetCurve(i), target)) return true;
  }
  return false;
}

}  // namespace

void CKVGeCompositeCurve::CopyFrom(const CKVGeCompositeCurve& other) {
  Children copy;
  AppendClones(copy, other.children_, 0, other.children_.size());
  children_ = std::move(copy);
  Edited();
}

// False when the stream fails a write.
bool CKVGeCompositeCurve::Write(IKVStream* stream) const {
  if (children_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  bool ok = KV::Put(stream, static_cast<int32_t>(children_.size()));
  for (const auto& c : children_) {
    ok = ok && KV::Put(stream, static_cast<int32_t>(c->GetType())) && c->Write(stream);
  }
  return ok && KV::Put<uint8_t>(stream, 1);
}

// A child whose code names no plane curve cannot be passed over (records
// carry no length): the read fails and the chain stays as it was.
bool CKVGeCompositeCurve::Read(IKVStream* stream) {
  if (readDepth >= kMaxReadDepth) return false;
  DepthGuard depth;
  int32_t n = 0;
  if (!KV::GetCount(stream, n, kMinChildBytes)) return false;
  Children read;
  for (int32_t i = 0; i < n; ++i) {
    int32_t code = 0;
    if (!KV::Get(stream, code)) return false;
    IKVGeEntity* made = KV::CreateGeometry(static_cast<IKVGeEntity::KVGEOTYPE>(code));
    auto* curve = dynamic_cast<IKVGeCurve*>(made);
    if (curve == nullptr) {
      if (made) made->Release();
      return false;
    }
    read.emplace_back(curve);
    if (!curve->Read(stream)) return false;
  }
  uint8_t mark = 0;
  if (!KV::Get(stream, mark)) return false;
  children_ = std::move(read);
  Edited();
  return true;
}

// Children without a box (a polyline without points) are passed over.
bool CKVGeCompositeCurve::GetBoundValue(KVGeBoxValue& box) const {
  // One flattening budget for the whole chain, shared by its children.
  KV::geom::FlattenBudgetScope budget;
  bool any = false;
  for (const auto& c : children_) {
    KVGeBoxValue b;
    if (!KV::geom::GetBoundValue(c.get(), b)) continue;
    if (any) {
      KV::geom::BoxUnion(box, b);
    } else {
      box = b;
      any = true;
    }
  }
  return any;
}

bool CKVGeCompositeCurve::IsOn(const KVGePoint& pt, double tol) const {
  // One flattening budget for the whole chain, shared by its children.
  KV::geom::FlattenBudgetScope budget;
  for (const auto& c : children_) {
    if (c->IsOn(pt, tol)) return true;
  }
  return false;
}

bool CKVGeCompositeCurve::IsIntersectBound(const KVGeBoxValue& box) const {
  KVGeBoxValue own;
  if (!GetBoundValue(own) || !KV::geom::BoxesIntersect(own, box)) return false;
  // One flattening budget for the children, after the bound has its own.
  KV::geom::FlattenBudgetScope budget;
  for (const auto& c : children_) {
    if (KV::geom::IntersectsBoxValue(c.get(), box)) return true;
  }
  return false;
}

void CKVGeCompositeCurve::Move(double dx, double dy) {
  for (auto& c : children_) c->Move(dx, dy);
  Edited();
}

void CKVGeCompositeCurve::Rotate(const KVGePoint& base, double angle) {
  for (auto& c : children_) c->Rotate(base, angle);
  Edited();
}

void CKVGeCompositeCurve::Scale(const KVGePoint& base, double sx, double sy) {
  if (HasArc() && std::fabs(std::fabs(sx) - std::fabs(sy)) > 1e-10) return;
  for (auto& c : children_) c->Scale(base, sx, sy);
  Edited();
}

void CKVGeCompositeCurve::Mirror(const KVGePoint& p1, const KVGePoint& p2) {
  for (auto& c : children_) c->Mirror(p1, p2);
  Edited();
}

// A chain without children answers (0, 0) and is not closed.
KVGePoint CKVGeCompositeCurve::GetEndPoint() const {
  return children_.empty() ? KVGePoint() : children_.back()->GetEndPoint();
}

KVGePoint CKVGeCompositeCurve::GetStartPoint() const {
  return children_.empty() ? KVGePoint() : children_.front()->GetStartPoint();
}

double CKVGeCompositeCurve::GetLength() const {
  const bool keep = WatchChildren();
  if (keep && sums_.lengthKnown) return sums_.length;
  // One flattening budget for the whole chain, shared by its children.
  KV::geom::FlattenBudgetScope budget;
  double length = 0.0;
  for (const auto& c : children_) length += c->GetLength();
  if (keep) {
    sums_.length = length;
    sums_.lengthKnown = true;
  }
  return length;
}

bool CKVGeCompositeCurve::IsClose(double tol) const {
  return !children_.empty() && Distance(GetStartPoint(), GetEndPoint()) <= tol;
}

void CKVGeCompositeCurve::Reverse() {
  std::reverse(children_.begin(), children_.end());
  for (auto& c : children_) c->Reverse();
  Edited();
}

bool CKVGeCompositeCurve::FindChild(double t, bool strictEnd, size_t& index,
                                    double& local) const {
  // The walk starts at the child where a walk from the first child would
  // stop: the first whose end is within the tolerance of t or beyond it. Its
  // remainder there is t less the parameters before it, exactly.
  size_t first = 0;
  double r = t;
  if (std::isfinite(t) && std::fabs(t) < kExactParams && WatchChildren()) {
    auto reached = [t, strictEnd](double end) {
      const double gap = t - end;
      return strictEnd ? gap < kTol : gap <= kTol;
    };
    // The sums are added as far as the walk would go (past t, or to the end).
    const std::vector<double>& sums =
        ParamSumsUntil([&](double end) { return end >= kExactParams || reached(end); });
    if (sums.back() < kExactParams) {
      first = KV::geom::PieceBefore(KV::geom::FirstReached(sums, 1, reached));
      r = t - sums[first];
    }
  }
  for (size_t i = first; i < children_.size(); ++i) {
    if (children_[i]->GetTotalParam() < 0.0) continue;
    const double total = children_[i]->GetTotalParam();
    const double gap = std::fabs(r - total);
    if (strictEnd ? gap < kTol : gap <= kTol) {
      index = i;
      local = total;
      return true;
    }
    if (total >= r) {
      index = i;
      local = r;
      return true;
    }
    r -= total;
  }
  return false;
}

bool CKVGeCompositeCurve::SplitCurveByParamOfPoint(double t, IKVGeCurve** first,
                                                   IKVGeCurve** second) const {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!first || !second) return false;
  const double total = GetTotalParam();
  if (std::fabs(t) <= kTol || std::fabs(t - total) <= kTol) {
    Children all;
    AppendClones(all, children_, 0, children_.size());
    (std::fabs(t) <= kTol ? *second : *first) = NewChain(std::move(all));
    return true;
  }
  if (!(t >= 0.0 && t <= total)) return false;
  double r = t;
  for (size_t i = 0; i < children_.size(); ++i) {
    const double ti = TotalOf(children_[i].get());
    if (std::fabs(ti - r) <= kTol) {
      Children head;
      Children tail;
      AppendClones(head, children_, 0, i + 1);
      AppendClones(tail, children_, i + 1, children_.size());
      // A side without curves is left out rather than handed out as an empty chain.
      if (!head.empty()) *first = NewChain(std::move(head));
      if (!tail.empty()) *second = NewChain(std::move(tail));
      return true;
    }
    if (ti >= r) {
      IKVGeCurve* a = nullptr;
      IKVGeCurve* b = nullptr;
      children_[i]->SplitCurveByParamOfPoint(r, &a, &b);
      Children head;
      Children tail;
      AppendClones(head, children_, 0, i);
      if (a) head.emplace_back(a);
      if (b) tail.emplace_back(b);
      AppendClones(tail, children_, i + 1, children_.size());
      *first = HandOut(std::move(head));
      *second = HandOut(std::move(tail));
      return true;
    }
    r -= ti;
  }
  return false;
}

IKVGePolyline* CKVGeCompositeCurve::Densify(double step, bool flag) const {
  // The whole chain stays within the sample cap: a finer step is coarsened,
  // and a chain of infinite or undefined length takes each arc's fewest points.
  const double length = GetLength();
  const double cap = static_cast<double>(KV::geom::kMaxSamplePoints);
  if (step > 0.0 && !(length / step <= cap)) step = length / cap;
  // One flattening budget for the children, after the length has its own.
  KV::geom::FlattenBudgetScope budget;
  Owned<IKVGePolyline> line(new IKVGePolyline());
  std::vector<KVGePoint>& points = line->GetImpl()->Points();
  for (const auto& c : children_) {
    Owned<IKVGePolyline> piece(c->Densify(step, flag));
    if (!piece || piece->GetCount() < 2) continue;
    const std::vector<KVGePoint>& more = piece->GetImpl()->Points();
    points.insert(points.end(), more.begin(), more.end());
  }
  line->GetImpl()->MarkStale();
  line->DeleteOverlapPoint(1e-6);
  if (line->GetCount() == 0) return nullptr;
  return line.release();
}

double CKVGeCompositeCurve::GetTotalParam() const {
  if (WatchChildren()) return ParamSums().back();
  double total = 0.0;
  for (const auto& c : children_) total += TotalOf(c.get());
  return total;
}

template <class Reached>
const std::vector<double>& CKVGeCompositeCurve::ParamSumsUntil(Reached reached) const {
  std::vector<double>& sums = sums_.params;
  if (sums.empty()) {
    sums.reserve(children_.size() + 1);
    sums.push_back(0.0);
  }
  while (sums.size() <= children_.size() && !reached(sums.back())) {
    sums.push_back(sums.back() + TotalOf(children_[sums.size() - 1].get()));
  }
  return sums;
}

const std::vector<double>& CKVGeCompositeCurve::ParamSums() const {
  return ParamSumsUntil([](double) { return false; });
}

const std::vector<double>& CKVGeCompositeCurve::LengthSums() const {
  std::vector<double>& sums = sums_.lengths;
  if (sums.empty()) {
    // One flattening budget for the whole chain, as GetLength measures it.
    KV::geom::FlattenBudgetScope budget;
    sums.reserve(children_.size() + 1);
    double length = 0.0;
    sums.push_back(length);
    for (const auto& c : children_) {
      length += c->GetLength();
      sums.push_back(length);
    }
    sums_.length = length;
    sums_.lengthKnown = true;
  }
  return sums;
}

double CKVGeCompositeCurve::GetParam(KVGePoint& pt, double tol) const {
  double before = 0.0;
  for (const auto& c : children_) {
    const double p = c->GetParam(pt, tol);
    if (p >= 0.0) return before + p;
    before += TotalOf(c.get());
  }
  return -1.0;
}

double CKVGeCompositeCurve::GetParamByLength(double len) const {
  if (!(len >= 0.0)) return -1.0;  // also NaN
  if (len < kTol) return 0.0;
  const double total = GetLength();
  if (total == 0.0 || total + kTol < len) return -1.0;
  if (std::fabs(len - total) <= kTol) return GetTotalParam();
  // The walk starts at the child where a walk from the first child would
  // stop: the first whose running length reaches len.
  size_t first = 0;
  double acc = 0.0;
  double p = 0.0;
  if (std::isfinite(len) && WatchChildren()) {
    const std::vector<double>& lengths = LengthSums();
    first = KV::geom::PieceBefore(
        KV::geom::FirstReached(lengths, 1, [len](double s) { return s - len > -kTol; }));
    acc = lengths[first];
    p = ParamSums()[first];
  }
  for (size_t i = first; i < children_.size(); ++i) {
    IKVGeCurve* c = children_[i].get();
    const double li = c->GetLength();
    const double ti = TotalOf(c);
    if (std::fabs(acc - len) < kTol) return p;
    if (std::fabs(acc + li - len) < kTol) return p + ti;
    if (acc + li >= len) {
      const double q = c->GetParamByLength(len - acc);
      return q < -kTol ? p + ti : p + q;
    }
    acc += li;
    p += ti;
  }
  return -1.0;
}

bool CKVGeCompositeCurve::GetPointByParam(double t, KVGePoint& out) const {
  if (std::fabs(t) <= kTol) {
    t = 0.0;
  } else if (!(t >= 0.0)) {
    return false;
  }
  size_t i = 0;
  double local = 0.0;
  if (!FindChild(t, false, i, local)) return false;
  return children_[i]->GetPointByParam(local, out);
}

double CKVGeCompositeCurve::GetTangentByParam(double t) const {
  if (!(t > -kTol && t < GetTotalParam() + kTol)) return 0.0;
  size_t i = 0;
  double local = 0.0;
  if (!FindChild(t, true, i, local)) return 0.0;
  return children_[i]->GetTangentByParam(local);
}

IKVGeCurve* CKVGeCompositeCurve::GetPartCurve(double p1, double p2) const {
  IKVGeCurve* head = nullptr;
  IKVGeCurve* rest = nullptr;
  SplitCurveByParamOfPoint(p2, &head, &rest);
  Owned<IKVGeCurve> ownedHead(head), ownedRest(rest);
  if (!head) return nullptr;
  IKVGeCurve* before = nullptr;
  IKVGeCurve* part = nullptr;
  head->SplitCurveByParamOfPoint(p1, &before, &part);
  Owned<IKVGeCurve> ownedBefore(before);
  return part;
}

// A chain never holds itself: that would release it twice.
bool CKVGeCompositeCurve::AddCurve(IKVGeCurve* curve) {
  if (curve == nullptr || Holds(curve, this)) return false;
  children_.emplace_back(curve);
  Edited();
  return true;
}

void CKVGeCompositeCurve::Clear() {
  children_.clear();
  Edited();
}

void CKVGeCompositeCurve::DeleteBeginCurve() {
  if (!children_.empty()) children_.erase(children_.begin());
  Edited();
}

void CKVGeCompositeCurve::DeleteEndCurve() {
  if (!children_.empty()) children_.pop_back();
  Edited();
}

IKVGeCurve* CKVGeCompositeCurve::GetCurve(long i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return children_[static_cast<size_t>(i)].get();
}

bool CKVGeCompositeCurve::HasArc() const {
  for (const auto& c : children_) {
    if (c->GetType() == IKVGeEntity::KVGECIRCARC) return true;
    if (IKVGeCompositeCurve* chain = AsChain(c.get()); chain && chain->HasArc()) return true;
  }
  return false;
}

// The children leave the chain: they no longer tell it of their edits.
Children CKVGeCompositeCurve::TakeChildren() {
  for (auto& c : children_) {
    if (KV::geom::EditNotice* notice = NoticeOf(c.get())) notice->Listen(nullptr);
  }
  Edited();
  Children taken = std::move(children_);
  children_.clear();
  return taken;
}

void CKVGeCompositeCurve::Edited() { CurveEdited(true); }

// A change of a child or of the chain: the sums go, and the chain that owns
// this one hears of it. The children stay watched while the members stay.
void CKVGeCompositeCurve::CurveEdited(bool membersChanged) const {
  if (membersChanged) {
    sums_.watched = false;
    sums_.watchable = false;
  }
  sums_.lengthKnown = false;
  sums_.params.clear();
  sums_.lengths.clear();
  notice_.Edited(membersChanged);
}

// Every child that can tell of its edits does so, even while another cannot:
// a nested chain that becomes watchable again says so.
bool CKVGeCompositeCurve::WatchChildren() const {
  if (sums_.watched) return sums_.watchable;
  bool all = true;
  for (const auto& c : children_) {
    KV::geom::EditNotice* notice = NoticeOf(c.get());
    if (notice == nullptr) {
      all = false;
      continue;
    }
    notice->Listen(this);
    if (IKVGeCompositeCurve* chain = AsChain(c.get()); chain && !chain->GetImpl()->WatchChildren())
      all = false;
  }
  sums_.watched = true;
  sums_.watchable = all;
  return all;
}

bool CKVGeCompositeCurve::Normalize() {
  // Purge empty entries and pieces shorter than the tolerance in one pass;
  // nested chains normalise themselves.
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](const Owned<IKVGeCurve>& c) {
                                   return c == nullptr || c->GetLength() < kTol;
                                 }),
                  children_.end());
  for (auto& c : children_) {
    if (IKVGeCompositeCurve* chain = AsChain(c.get())) chain->Normalize();
  }
  // Flatten nested chains into this one.
  Children flat;
  flat.reserve(children_.size());
  for (auto& c : children_) {
    if (IKVGeCompositeCurve* chain = AsChain(c.get())) {
      for (auto& inner : chain->GetImpl()->TakeChildren()) flat.push_back(std::move(inner));
    } else {
      flat.push_back(std::move(c));
    }
  }
  children_ = std::move(flat);
  Edited();
  if (children_.size() < 2) return true;
  OrientFirstTwo();
  for (size_t i = 2; i < children_.size(); ++i) {
    const KVGePoint e = children_[i - 1]->GetEndPoint();
    if (Distance(children_[i]->GetEndPoint(), e) < Distance(children_[i]->GetStartPoint(), e))
      children_[i]->Reverse();
  }
  Edited();
  return true;
}

void CKVGeCompositeCurve::OrientFirstTwo() {
  IKVGeCurve* c0 = children_[0].get();
  IKVGeCurve* c1 = children_[1].get();
  const KVGePoint s0 = c0->GetStartPoint();
  const KVGePoint e0 = c0->GetEndPoint();
  const KVGePoint s1 = c1->GetStartPoint();
  const KVGePoint e1 = c1->GetEndPoint();
  const double dES = Distance(e0, s1);
  const double dEE = Distance(e0, e1);
  const double dSS = Distance(s0, s1);
  const double dSE = Distance(s0, e1);
  const double d = std::min(std::min(dES, dEE), std::min(dSS, dSE));
  auto minimal = [d](double v) { return std::fabs(v - d) <= 1e-10; };

  bool touches = false;
  KVGePoint s2;
  KVGePoint e2;
  if (children_.size() >= 3) {
    s2 = children_[2]->GetStartPoint();
    e2 = children_[2]->GetEndPoint();
    const double near = std::min(std::min(Distance(s1, s2), Distance(s1, e2)),
                                 std::min(Distance(e1, s2), Distance(e1, e2)));
    touches = near < 1e-10;
  }
  auto atChild2 = [&](const KVGePoint& p) {
    return touches && (Distance(p, s2) <= 1e-10 || Distance(p, e2) <= 1e-10);
  };

  if (minimal(dES) || dES < 1e-4) {
    if (touches && minimal(dSE) && atChild2(s1)) {
      c0->Reverse();
      c1->Reverse();
    }
  } else if (minimal(dEE) || dEE < 1e-4) {
    if (touches && minimal(dSS)) {
      if (atChild2(s1)) {
        c1->Reverse();
      } else if (atChild2(e1)) {
        c0->Reverse();
      }
    } else {
      c1->Reverse();
    }
  } else if (minimal(dSS) || dSS < 1e-4) {
    c0->Reverse();
  } else if (std::fabs(dSE - d) <= 1e-8 || dSE < 1e-4) {
    c0->Reverse();
    c1->Reverse();
  }
}
