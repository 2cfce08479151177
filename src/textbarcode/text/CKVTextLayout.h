#pragma once
// Places the outline curves of a text's characters: along lines from a
// point, in a rectangle (left, centre, right or full alignment) or along an
// ellipse arc; then shears every character by the oblique angle and turns
// the whole text about the insertion point. Made for one regeneration.
#include <cstdint>
#include <vector>

#include "geometry/core/KVGeOwned.h"

class IKVGeCurve;

namespace KV::tb {

// One laid-out character: its line, its place in the line, its advance and
// its outline curves (owned).
struct KVGlyphRecord {
  int32_t line = 0;
  int32_t index = 0;
  double advance = 0.0;
  std::vector<KV::geom::Owned<IKVGeCurve>> curves;
};

}  // namespace KV::tb

class CKVTextLayout {
 public:
  using Records = std::vector<KV::tb::KVGlyphRecord>;

  void SetPointInfo(unsigned int bits, double totalAdvance, double ascent, double descent);
  void SetAlignInfo(short alignment, double lineHeight, double columnGap, double lineGap,
                    double oblique, double rotate);
  void SetRectInfo(double width, double height);
  void SetEllipseInfo(double rx, double ry, double start, double sweep, bool clockwise,
                      double lineHeight);
  bool Layout(double x, double y, Records& records) const;

 private:
  // Places each line from the start x that lineStart gives, the pen moving
  // by the spacing that spacing gives plus the previous advance.
  template <class LineStart, class Spacing>
  void PlaceLines(double x, double y, double dx, double dy, Records& records,
                  LineStart&& lineStart, Spacing&& spacing) const;
  void PointLayout(double x, double y, Records& records) const;
  void EllipseLayout(double x, double y, Records& records) const;
  void Oblique(Records& records) const;

  int32_t mode_ = 1;
  unsigned int pointAlign_ = 24;
  double totalAdvance_ = 0.0;
  double ascent_ = 0.0;
  double descent_ = 0.0;
  double lineGap_ = 0.0;
  double columnGap_ = 0.0;
  double oblique_ = 0.0;
  short alignment_ = 0;
  double rotate_ = 0.0;
  double lineHeight_ = 10.0;
  double rectWidth_ = 0.0;
  double rectHeight_ = 0.0;
  double arcStart_ = 0.0;
  double arcSweep_ = 0.0;
  bool clockwise_ = false;
  double radiusX_ = 0.0;
  double radiusY_ = 0.0;
};
