#pragma once
// The TrueType route of the glyph extractor: a character's outline through
// the GDI glyph outline of a screen device context, in millimetres with the
// top of the character cell at y = 0, and its seven metrics.
#include <string>
#include <vector>

class IKVGeCurve;

class CKVTrueTypeGlyph {
 public:
  // The seven metrics, in millimetres at the height: advance (scaled by the
  // width percentage), cell height, external leading, ascent, descent,
  // external leading again, internal leading.
  struct Metrics {
    double values[7] = {0, 0, 0, 0, 0, 0, 0};
  };

  CKVTrueTypeGlyph(std::u16string face, int charset, double height, double width, bool bold,
                   bool italic);

  // All zero for a character without outline (a space is measured as "H").
  Metrics Measure(char16_t ch) const;
  // Appends one closed Bezier chain per contour; false and no curve for a
  // character without outline. The metrics are set in both cases.
  bool ConvertToCurves(char16_t ch, std::vector<IKVGeCurve*>& out, Metrics& metrics) const;

 private:
  std::u16string face_;
  int charset_ = 1;
  double height_ = 10.0;
  double width_ = 100.0;
  bool italic_ = false;
  int weight_ = 400;
};
