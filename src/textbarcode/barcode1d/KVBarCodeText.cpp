#include "textbarcode/barcode1d/KVBarCodeText.h"

namespace KV {

namespace {

// The text entity turns the pieces into outlines; until it is part of the
// library the symbol stands without its text.
void LayOutOnTextEntity(const std::string& /*face*/,
                        const std::vector<KVBarCodeTextPiece>& /*pieces*/,
                        std::vector<IKVGeCurve*>* /*out*/) {}

KVBarCodeTextLayout g_layout = &LayOutOnTextEntity;

}  // namespace

void AddBarCodeText(const std::string& face, const std::vector<KVBarCodeTextPiece>& pieces,
                    std::vector<IKVGeCurve*>* out) {
  if (out && !pieces.empty()) g_layout(face, pieces, out);
}

KVBarCodeTextLayout SetBarCodeTextLayout(KVBarCodeTextLayout layout) {
  const KVBarCodeTextLayout previous = g_layout;
  g_layout = layout ? layout : &LayOutOnTextEntity;
  return previous;
}

}  // namespace KV
