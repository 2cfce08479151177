#pragma once
// One SHX font loaded for a text height, and the interpreter that turns the
// shape bytes of one character into outline curves: polylines for vectors
// and displacements, Bezier chains for arcs. Curves are scaled so that the
// font's above line lies at y = 0 and its baseline at y = -height.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/values/KVGeValueTypes.h"
#include "geometry/core/KVGeOwned.h"
#include "textbarcode/fonts/KVShxFontData.h"

class IKVGeCurve;

class CKVShxFont {
 public:
  enum KIND : int16_t { KVSHXNONE = -1, KVSHXSHAPES = 0, KVSHXUNIFONT = 1, KVSHXBIGFONT = 2 };

  using Curves = std::vector<KV::geom::Owned<IKVGeCurve>>;

  // Subshapes nest at most this deep.
  static constexpr int kMaxSubshapeDepth = 16;
  // Commands one character may run, subshapes included.
  static constexpr long kMaxCommands = 1 << 16;
  // Curves one character may make.
  static constexpr long kMaxCurves = 1024;

  CKVShxFont() = default;

  // Reads the font file (UTF-8 path); false when it cannot be read. An
  // unrecognised header loads as a font without shapes.
  bool Load(const std::string& path, double height);
  // The same over a font parsed already.
  void Load(std::shared_ptr<const KV::tb::KVShxFontData> font, double height);
  // The outline of one shape code, with the advance (m1) and the depth of
  // the lowest point below the above line (m2) and half of it (m3); false
  // and no curve when the shape is missing or draws nothing.
  bool ConvertToCurves(uint32_t code, std::vector<IKVGeCurve*>& out, double& m1, double& m2,
                       double& m3);

  KIND GetKind() const;

 private:
  struct State {
    KVGePoint point;
    double scale = 1.0;
    bool penDown = true;
    std::vector<double> xs, ys;     // saved positions, at most 4
    std::vector<KVGePoint> pending;  // points drawn since the last flush
  };

  void Interpret(uint32_t shape, State& state, Curves& out, int depth);

  std::shared_ptr<const KV::tb::KVShxFontData> font_;
  double height_ = 0.0;
  long budget_ = 0;
  long curves_ = 0;
  bool stopped_ = false;
};
