// Fuzz target: outlines and operations from the bytes, through the overlay
// interface and KV::CalOverlapArea; the intersection stage's fast form must
// give the literal form's paths on the two outlines.
//   byte 0: what to run (an operation of the table, a second-path operation
//           or the overlap area); byte 1: flag; byte 2: buffer kind
//   then groups: a count byte (at most 48), then per vertex two int16 values
//   (x and y in 1/16 mm), for the subject, the clip and the path contours;
//   then, optionally, a move far out: a byte for the unit (0: none; else the
//   step of the values is 2^(byte % 41 - 28)) and one byte per axis for an
//   offset (sign, and about 10^0 to 10^15).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/curves/IKVGePolyline.h"
#include "polygon/CKVOverlayReceiver.h"
#include "polygon/CKVPolygonOverlay.h"
#include "polygon/KVOverlapArea.h"
#include "polygon/stages/KVOverlayIntersect.h"

namespace {

class CountingReceiver : public CKVOverlayReceiver {
 public:
  size_t calls = 0;
  void BeginOutput(int, int) override { ++calls; }
  void BeginPolygon() override { ++calls; }
  void BeginOuterRing(double) override { ++calls; }
  void AddSubjectLabel(int) override { ++calls; }
  void AddClipLabel(int) override { ++calls; }
  void BeginHoleRing(double) override { ++calls; }
  void BeginPart() override { ++calls; }
  void AddPoint(double, double) override { ++calls; }
  void Reserved1(int32_t, int32_t) override {}
  void EndPart() override { ++calls; }
  void EndHoleRing() override { ++calls; }
  void EndOuterRing() override { ++calls; }
  void EndPolygon() override { ++calls; }
  void EndOutput() override { ++calls; }
  void* GetResult() override { return nullptr; }
  void Reserved2(int) override {}
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  double Coordinate() {
    const auto v = static_cast<int16_t>(static_cast<uint16_t>(Byte()) | static_cast<uint16_t>(Byte() << 8));
    return v / 16.0;
  }
  std::vector<KVGePoint> Outline() {
    const size_t n = Byte() % 49;
    std::vector<KVGePoint> pts;
    for (size_t i = 0; i < n; ++i) {
      const double x = Coordinate();
      pts.emplace_back(x, Coordinate());
    }
    return pts;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Both outlines moved by the optional trailing bytes: coordinates where an
// ulp nears or passes the tolerance, up to a little beyond the extent the
// overlap area accepts.
void MoveFarOut(Reader& in, std::vector<KVGePoint>& a, std::vector<KVGePoint>& b) {
  const uint8_t unitByte = in.Byte();
  if (unitByte == 0) return;
  const double unit = std::ldexp(16.0, unitByte % 41 - 28);  // the values are in sixteenths
  auto offset = [](uint8_t o) {
    const double magnitude = (1 + (o >> 4) % 8 / 8.0) * std::pow(10.0, o % 16);
    return (o & 0x80) != 0 ? -magnitude : magnitude;
  };
  const double dx = offset(in.Byte()), dy = offset(in.Byte());
  for (auto* pts : {&a, &b})
    for (auto& p : *pts) p = KVGePoint(dx + p.x * unit, dy + p.y * unit);
}

const int kOps[] = {11, 12, 13, 14, 21, 22, 23, 31, 32, 41, 42, 43, 51, 52, 61, 71, 72, 73, 74, 81, 82, 83};
const uint16_t kKinds[] = {2, 2, 2, 2, 1, 1, 1, 2, 2, 0, 0, 0, 2, 2, 0, 1, 1, 1, 1, 0, 0, 0};
const uint16_t kClipKinds[] = {2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0};

// The two outlines as closed paths through both forms of the stage.
void CompareStages(const std::vector<KVGePoint>& a, const std::vector<KVGePoint>& b) {
  KVOverlayPathList paths(2);
  for (size_t k = 0; k < 2; ++k) {
    const auto& pts = k == 0 ? a : b;
    for (const auto& p : pts) paths[k].vertices.push_back({p.x, p.y, 0});
    if (!pts.empty()) paths[k].vertices.push_back({pts[0].x, pts[0].y, 0});
  }
  KVOverlayPathList literal = paths;
  const bool fastOk = KV::IntersectPaths(paths, 1e-4), literalOk = KV::IntersectPathsLiteral(literal, 1e-4);
  if (fastOk != literalOk) __builtin_trap();
  for (size_t k = 0; k < 2; ++k) {
    const auto& f = paths[k].vertices;
    const auto& l = literal[k].vertices;
    if (f.size() != l.size()) __builtin_trap();
    for (size_t i = 0; i < f.size(); ++i)
      if (f[i].x != l[i].x || f[i].y != l[i].y || f[i].tag != l[i].tag) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  const uint8_t what = in.Byte();
  const int flag = static_cast<int>(in.Byte() % 4) - 1;
  const int bufferKind = in.Byte() % 4;
  auto a = in.Outline(), b = in.Outline();
  MoveFarOut(in, a, b);
  CompareStages(a, b);
  const size_t nOps = sizeof kOps / sizeof kOps[0];
  if (what % 3 == 0) {
    IKVGePolyline pa, pb;
    for (const auto& p : a) pa.Add(p);
    for (const auto& p : b) pb.Add(p);
    KV::CalOverlapArea(&pa, &pb);
    return 0;
  }
  CKVPolygonOverlay overlay;
  CountingReceiver receiver;
  if (what % 3 == 1) {
    const size_t k = (what / 3) % nOps;
    overlay.Reset();
    overlay.BeginSubject(kKinds[k]);
    overlay.SetContourLabel(1);
    overlay.BeginContour();
    for (const auto& p : a) overlay.AddVertex(p.x, p.y);
    overlay.EndContour();
    overlay.BeginClip(kClipKinds[k]);
    overlay.SetContourLabel(2);
    overlay.BeginContour();
    for (const auto& p : b) overlay.AddVertex(p.x, p.y);
    overlay.EndContour();
    overlay.Execute(kOps[k], &receiver, flag);
    return 0;
  }
  // Second-path operations over the two outlines as path contours.
  overlay.SetTolerance(bufferKind, 0, 0.5 + (what % 7), 1e-4);
  for (const auto* pts : {&a, &b}) {
    overlay.AddPathContour();
    for (const auto& p : *pts) overlay.AddPathVertex(p.x, p.y);
    overlay.DropEmptyPathContour();
  }
  switch ((what / 3) % 4) {
    case 0: overlay.OutputPathRegions(&receiver); break;
    case 1: overlay.OutputPathFaces(&receiver); break;
    case 2: overlay.OutputPathBuffer(&receiver); break;
    default: overlay.OutputRingLists(&receiver); break;
  }
  return 0;
}
