/*
 * Turns a module grid into closed rectangle polylines, one per horizontal run of drawn modules.
 * LinesOf first flattens the grid and its optional frame into lines of drawn flags, in output
 * order. EmitModules then reads the runs straight from the flags, or makes one rectangle per
 * module and has MergeModuleRuns join them by their bounds. It takes the choice from its caller
 * and does not check it; CanEmitRunsDirectly is the test for that.
 */
#include "textbarcode/barcode2d/core/KV2DModuleEmitter.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/CKVGePolyline.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeBoundValue.h"

namespace KV::bc2d {

namespace {

constexpr double kMergeTolerance = 0.001;
// Twice the merge tolerance, so a skipped module or a step to the next row is always wider than
// the gap MergeModuleRuns would bridge.
constexpr double kDirectRunsFrom = 0.002;

// One line of the output: its y range and its drawn flags, columns from
// -frame to cols + frame - 1.
struct KVLine {
  double ymin;
  double ymax;
  // Index of the line's first flag in KVLines::drawn; unlike a pointer, it stays valid while that
  // vector grows.
  size_t offset;
};

struct KVLines {
  std::vector<KVLine> lines;
  std::vector<uint8_t> drawn;
  size_t width = 0;
};

KVLines LinesOf(const KV2DModuleGrid& grid, const KV2DEmitSettings& s) {
  KVLines out;
  // The frame exists only under reverse, and a negative width counts as none.
  const int32_t frame = s.reverse ? std::max(s.frameModules, 0) : 0;
  const double w = s.moduleWidth;
  out.width = static_cast<size_t>(grid.cols) + 2 * static_cast<size_t>(frame);
  auto frameLine = [&](double ymin, double ymax) {
    out.lines.push_back({ymin, ymax, out.drawn.size()});
    out.drawn.insert(out.drawn.end(), out.width, 1);
  };
  auto symbolLine = [&](int32_t r) {
    // Flips the rows, as y grows upwards: with 10 rows of height 0.5, row 0 spans 4.5 to 5 and row
    // 9 spans 0 to 0.5.
    out.lines.push_back({(grid.rows - 1 - r) * s.rowHeight, (grid.rows - r) * s.rowHeight,
                         out.drawn.size()});
    out.drawn.insert(out.drawn.end(), static_cast<size_t>(frame), 1);
    for (int32_t c = 0; c < grid.cols; ++c)
      out.drawn.push_back(grid.At(r, c) != s.reverse ? 1 : 0);
    out.drawn.insert(out.drawn.end(), static_cast<size_t>(frame), 1);
  };
  const double top = grid.rows * s.rowHeight;
  // Both branches step through adjoining lines in one direction, frame included, because this
  // order becomes the order of the output curves.
  if (s.topRowFirst) {
    for (int32_t k = frame - 1; k >= 0; --k) frameLine(top + k * w, top + (k + 1) * w);
    for (int32_t r = 0; r < grid.rows; ++r) symbolLine(r);
    for (int32_t k = 0; k < frame; ++k) frameLine(-(k + 1) * w, -k * w);
  } else {
    for (int32_t k = frame - 1; k >= 0; --k) frameLine(-(k + 1) * w, -k * w);
    for (int32_t r = grid.rows - 1; r >= 0; --r) symbolLine(r);
    for (int32_t k = 0; k < frame; ++k) frameLine(top + k * w, top + (k + 1) * w);
  }
  return out;
}

// The rectangle of a box, corners in the order boxes turn into polylines.
IKVGePolyline* BoxRectangle(double xmin, double xmax, double ymin, double ymax) {
  const KVGePoint corners[5] = {
      {xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}, {xmin, ymax}};
  return KV::geom::NewPolyline(corners, 5);
}

}  // namespace

// Takes over the references in the vector: every non-null input is released at the end, and the
// vector then holds only new rectangles. A curve without a bound value is dropped without ending
// the open run.
void MergeModuleRuns(std::vector<IKVGeCurve*>& curves) {
  std::vector<IKVGeCurve*> work;
  work.swap(curves);
  bool open = false;
  KVGeBoxValue run;
  for (IKVGeCurve* curve : work) {
    KVGeBoxValue box;
    if (!KV::geom::GetBoundValue(curve, box)) continue;
    // Only the open run is compared, so modules must arrive line by line and left to right;
    // neighbours in any other order stay separate.
    if (open && std::fabs(box.xmin - run.xmax) < kMergeTolerance &&
        std::fabs(box.ymin - run.ymin) < kMergeTolerance) {
      run.xmin = std::min(run.xmin, box.xmin);
      run.xmax = std::max(run.xmax, box.xmax);
      run.ymin = std::min(run.ymin, box.ymin);
      run.ymax = std::max(run.ymax, box.ymax);
      continue;
    }
    if (open) curves.push_back(BoxRectangle(run.xmin, run.xmax, run.ymin, run.ymax));
    run = box;
    open = true;
  }
  if (open) curves.push_back(BoxRectangle(run.xmin, run.xmax, run.ymin, run.ymax));
  for (IKVGeCurve* curve : work)
    if (curve) curve->Release();
}

bool CanEmitRunsDirectly(const KV2DModuleGrid& grid, const KV2DEmitSettings& s) {
  const double frame = s.reverse ? std::max(s.frameModules, 0) : 0;
  // The sum is formed in double, so a huge frame cannot overflow an integer.
  const double right = (grid.cols + frame) * s.moduleWidth;
  const double top = grid.rows * s.rowHeight + frame * s.moduleWidth;
  return std::isfinite(right) && std::isfinite(top) && s.moduleWidth >= kDirectRunsFrom &&
         s.rowHeight >= kDirectRunsFrom;
}

void EmitModules(const KV2DModuleGrid& grid, const KV2DEmitSettings& s, bool direct,
                 std::vector<IKVGeCurve*>& out) {
  const KVLines lines = LinesOf(grid, s);
  const double frame = s.reverse ? std::max(s.frameModules, 0) : 0;
  // Flag index to x: with a frame of 2, index 2 gives 0, so the frame lies at negative x.
  auto x = [&](size_t i) { return (static_cast<double>(i) - frame) * s.moduleWidth; };
  if (direct) {
    for (const KVLine& line : lines.lines) {
      const uint8_t* flags = lines.drawn.data() + line.offset;
      for (size_t c = 0; c < lines.width;) {
        if (!flags[c]) {
          ++c;
          continue;
        }
        // Half-open run: flags 1 1 0 1 give the columns 0 to 2 and 3 to 4.
        const size_t first = c;
        while (c < lines.width && flags[c]) ++c;
        out.push_back(BoxRectangle(x(first), x(c), line.ymin, line.ymax));
      }
    }
    return;
  }
  // Kept apart from out, since merging would also replace the curves already there.
  std::vector<IKVGeCurve*> units;
  for (const KVLine& line : lines.lines) {
    const uint8_t* flags = lines.drawn.data() + line.offset;
    for (size_t c = 0; c < lines.width; ++c) {
      if (!flags[c]) continue;
      const double x0 = x(c), x1 = x(c + 1);
      const KVGePoint corners[5] = {
          {x0, line.ymin}, {x1, line.ymin}, {x1, line.ymax}, {x0, line.ymax}, {x0, line.ymin}};
      units.push_back(KV::geom::NewPolyline(corners, 5));
    }
  }
  MergeModuleRuns(units);
  out.insert(out.end(), units.begin(), units.end());
}

}  // namespace KV::bc2d
