/*
 * Holds the settings of a 2D symbol and feeds them to a generator made anew for each run. The
 * shared core supplies the text, places the resulting curves and replays the recorded edits. One
 * set of fields serves all symbologies and is passed on whole, whichever is current. Setters do
 * not redraw, while Read ends by rebuilding the curves, which are not part of the record.
 */
#include "textbarcode/entities/CKVDb2DBarcode.h"

#include <cmath>

#include "foundation/stream/KVStreamIO.h"
#include "textbarcode/entities/CKV2DBarcodePropertyEdit.h"
#include "textbarcode/barcode2d/generator/CKV2DBarCodeGenerator.h"
#include "textbarcode/entities/KVBarcodeCounts.h"

using KV::tb::AbsoluteCount;

CKVDb2DBarcode::CKVDb2DBarcode(IKVDb2DBarcode* facade) : facade_(facade) {
  // The sheet keeps a pointer to this object, so each entity has a sheet of its own.
  SetPropertyEdit(std::make_unique<CKV2DBarcodePropertyEdit>(this));
}

CKVDb2DBarcode::~CKVDb2DBarcode() = default;

// Takes over the settings and the core's state but not the facade, which stays the target's own.
void CKVDb2DBarcode::CopyFrom(const CKVDb2DBarcode& other) {
  if (&other == this) return;
  CopyBarcodeFrom(other);
  reverse_ = other.reverse_;
  moduleWidth_ = other.moduleWidth_;
  height_ = other.height_;
  type_ = other.type_;
  quietModules_ = other.quietModules_;
  mode_ = other.mode_;
  size_ = other.size_;
  rows_ = other.rows_;
  cols_ = other.cols_;
  level_ = other.level_;
}

void CKVDb2DBarcode::Set2DBarCodeInfo(int32_t type, double moduleWidth, double height,
                                      int quietModules, bool reverse) {
  type_ = type;
  // Lengths lose their sign, -0.33 becoming 0.33, while SetModuleWidth and SetHeight keep it.
  moduleWidth_ = std::fabs(moduleWidth);
  height_ = std::fabs(height);
  quietModules_ = AbsoluteCount(quietModules);
  reverse_ = reverse;
}

void CKVDb2DBarcode::Set2DBarCodeMode(int mode, int size) {
  mode_ = mode;
  size_ = size;
}

// Only the two counts pass through AbsoluteCount; the level is stored as given, as are mode and
// size in Set2DBarCodeMode.
void CKVDb2DBarcode::Set2DBarCodeRowCols(int rows, int cols, int level) {
  rows_ = AbsoluteCount(rows);
  cols_ = AbsoluteCount(cols);
  level_ = level;
}

CKVDb2DBarcode::Generate CKVDb2DBarcode::Generator() const {
  // Captures this, so the settings are read when the function runs, and the entity must still
  // exist then.
  return [this](const std::string& text, std::vector<IKVGeCurve*>& out) {
    CKV2DBarCodeGenerator generator;
    // Height comes before module width here, the other way round than in this class's own
    // Set2DBarCodeInfo.
    generator.Set2DBarCodeInfo(static_cast<KV2DBarCodeTypes::KV2DBARCODETYPE>(type_), height_,
                               moduleWidth_, quietModules_, reverse_);
    generator.Set2DBarCodeMode(mode_, size_);
    generator.Set2DBarCodeRowCols(rows_, cols_, level_);
    generator.SetText(text.c_str());
    return generator.Generate(out);
  };
}

// Record: order id, attribute list, arrangement, symbology, reverse, height,
// module width, quiet modules, data, mode, size, rows, cols, level,
// insertion point, transform records. Mode, size, rows, cols and level are
// kept as stored; the encoders draw their failure block for values out of
// their range.
bool CKVDb2DBarcode::Write(IKVStream* stream) const {
  using KV::Put;
  // The order is the file format: Read must ask for the same fields in the same sequence. The
  // first failure ends the chain and may leave a partial record behind.
  return WriteLead(stream) && Put(stream, type_) && KV::PutBool(stream, reverse_) &&
         Put(stream, height_) && Put(stream, moduleWidth_) && Put(stream, quietModules_) &&
         WriteContent(stream) && Put(stream, mode_) && Put(stream, size_) &&
         Put(stream, rows_) && Put(stream, cols_) && Put(stream, level_) && WriteTail(stream);
}

bool CKVDb2DBarcode::Read(IKVStream* stream) {
  using KV::Get;
  // Nothing reaches the entity's fields until the last piece has been read, so a failed read
  // leaves them as they were.
  StoredLead stored;
  int32_t type = 0, quiet = 0, mode = 0, size = 0, rows = 0, cols = 0, level = 0;
  bool reverse = false;
  double height = 0, moduleWidth = 0;
  if (!(ReadLead(stream, stored) && Get(stream, type) && KV::GetBool(stream, reverse) &&
        Get(stream, height) && Get(stream, moduleWidth) && Get(stream, quiet) &&
        ReadContent(stream, stored) && Get(stream, mode) && Get(stream, size) &&
        Get(stream, rows) && Get(stream, cols) && Get(stream, level) &&
        ReadTail(stream, stored))) {
    return false;
  }
  TakeStored(stored);
  type_ = type;
  reverse_ = reverse;
  height_ = height;
  moduleWidth_ = moduleWidth;
  quietModules_ = quiet;
  mode_ = mode;
  size_ = size;
  rows_ = rows;
  cols_ = cols;
  level_ = level;
  // Comes last because the rebuild uses the text, insertion point and edits from TakeStored as
  // well as the fields just set. A failed generation still counts as a successful read.
  const KVGePoint at = GetInsertPoint();
  Cover2DBarCodeToGeCurve(at.x, at.y);
  return true;
}
