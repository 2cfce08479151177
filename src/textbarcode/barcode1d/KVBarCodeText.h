#pragma once
// The human-readable text of a 1D symbol: pieces of text laid out, one after
// the other, on one text entity, whose outline curves join the symbol's.
#include <cstdint>
#include <string>
#include <vector>

class IKVGeCurve;

namespace KV {

// One piece of text on the entity. A boxed piece is laid into a box that hangs
// below and right of its insertion point; an unboxed one keeps the box last set.
struct KVBarCodeTextPiece {
  std::string text;   // narrow text in the system code page
  int32_t align = 2;  // alignment: 0 left, 2 centre, 4 spread over the box
  double fontHeight = 0.0;
  bool boxed = false;
  double boxWidth = 0.0;
  double boxHeight = 0.0;
  double x = 0.0;  // insertion point
  double y = 0.0;
};

// Lays the pieces out in order in the TrueType face (narrow text) and appends
// the outline curves to out, which owns them.
void AddBarCodeText(const std::string& face, const std::vector<KVBarCodeTextPiece>& pieces,
                    std::vector<IKVGeCurve*>* out);

// Test hook: replaces the layout behind AddBarCodeText; returns the one before.
using KVBarCodeTextLayout = void (*)(const std::string& face,
                                     const std::vector<KVBarCodeTextPiece>& pieces,
                                     std::vector<IKVGeCurve*>* out);
KVBarCodeTextLayout SetBarCodeTextLayout(KVBarCodeTextLayout layout);

}  // namespace KV
