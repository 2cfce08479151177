/*
 * Looks a symbology id up in a fixed table, makes that row's encoder, hands it the stored settings
 * and runs it. The setters only store values, so nothing is checked before Generate. Each Generate
 * makes a fresh encoder and destroys it on return; the curves appended to out and the status are
 * what remain.
 */
#include "textbarcode/barcode2d/generator/CKV2DBarCodeGenerator.h"

#include <memory>

#include "textbarcode/barcode2d/datamatrix/CKVBarCodeDataMatrix.h"
#include "textbarcode/barcode2d/pdf417/CKVBarCodePdf417.h"
#include "textbarcode/barcode2d/qr/CKVBarCodeQR.h"

namespace {

template <class Encoder>
std::unique_ptr<CKV2DBarCodeSymbol> Make() {
  return std::make_unique<Encoder>();
}

// One row per symbology: its id, the name shown and its encoder.
struct KV2DSymbology {
  int32_t type;
  const char* name;
  std::unique_ptr<CKV2DBarCodeSymbol> (*make)();
};

constexpr KV2DSymbology kSymbologies[] = {
    {KV2DBarCodeTypes::PDF417, "PDF417", Make<CKVBarCodePdf417>},
    {KV2DBarCodeTypes::DATAMATRIX, "DATAMATRIX", Make<CKVBarCodeDataMatrix>},
    {KV2DBarCodeTypes::QR, "QR", Make<CKVBarCodeQR>},
};

const KV2DSymbology* Find(int32_t type) {
  for (const KV2DSymbology& row : kSymbologies)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace

void CKV2DBarCodeGenerator::Set2DBarCodeInfo(KV2DBARCODETYPE type, double height,
                                             double moduleWidth, int quietModules, bool reverse) {
  type_ = type;
  settings_.height = height;
  settings_.moduleWidth = moduleWidth;
  settings_.quietModules = quietModules;
  settings_.reverse = reverse;
}

void CKV2DBarCodeGenerator::Set2DBarCodeMode(int mode, int size) {
  settings_.mode = mode;
  settings_.size = size;
}

void CKV2DBarCodeGenerator::Set2DBarCodeRowCols(int rows, int cols, int level) {
  settings_.rows = rows;
  settings_.cols = cols;
  settings_.level = level;
}

// A null pointer becomes the empty text, since a std::string must not be assigned from null.
void CKV2DBarCodeGenerator::SetText(const char* text) { settings_.text = text ? text : ""; }

bool CKV2DBarCodeGenerator::Generate(std::vector<IKVGeCurve*>& out) {
  // Set before the lookup, so that an unknown symbology reports kBadSetting and not the result of
  // an earlier run.
  status_ = KV2DEncodeStatus::kBadSetting;
  const KV2DSymbology* row = Find(type_);
  if (!row) return false;
  std::unique_ptr<CKV2DBarCodeSymbol> encoder = row->make();
  const KV::bc2d::KV2DBarCodeSettings& s = settings_;
  // The settings have to be in the encoder before Encode, which reads them.
  encoder->SetBarCodeInfo(s.height, s.moduleWidth, s.quietModules, s.reverse);
  encoder->Set2DBarCodeMode(s.mode, s.size);
  encoder->Set2DBarCodeRowCols(s.rows, s.cols, s.level);
  encoder->SetText(s.text.c_str());
  encoder->Encode(out);
  // The encoder's result is kept for the caller; Generate reports that an
  // encoder ran.
  status_ = encoder->GetStatus();
  return true;
}

// The result points at a string literal in the table, so the caller must not free it.
const char* CKV2DBarCodeGenerator::GetSymbologyName(KV2DBARCODETYPE type) {
  const KV2DSymbology* row = Find(type);
  return row ? row->name : nullptr;
}
