/*
 * Presents a 2D barcode's settings as a property page whose rows depend on the symbology, and
 * applies edited rows to the entity. Building asks the entity for its symbology and adds the rows
 * that go with it, so a change of symbology also rebuilds the page, while the other own rows store
 * a single field. A list row shows the item at the position the entity holds. Row keys are plain
 * strings shared by the build and apply methods and must match. The curves are remade by
 * Regenerate, not by the setters.
 */
#include "textbarcode/entities/CKV2DBarcodePropertyEdit.h"

#include "database/property/IKVPropertyEditManager.h"
#include "foundation/util/KVNumberFunctions.h"
#include "textbarcode/entities/CKVDb2DBarcode.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/entities/KVBarcodeLists.h"
#include "textbarcode/property/KVPropertyRows.h"

using KV::tb::KVRowResult;
namespace lists = KV::tb::lists2d;

namespace {

// Labels (string-table ids).
constexpr unsigned kPageCaption = 61597;
constexpr unsigned kDataTitle = 61512;
constexpr unsigned kBarcodeTitle = 61598;
constexpr unsigned kTypeLabel = 61599;
constexpr unsigned kEncodeTitle = 61513;
constexpr unsigned kEncodeLabel = 61514;
constexpr unsigned kRowsLabel = 61600;
constexpr unsigned kColsLabel = 61601;
constexpr unsigned kLevelLabel = 61602;
constexpr unsigned kMatrixLabel = 61623;
constexpr unsigned kParameterTitle = 61516;
constexpr unsigned kBarHeightLabel = 61517;
constexpr unsigned kBarWidthLabel = 61518;
constexpr unsigned kQuietLabel = 61519;
constexpr unsigned kReverseLabel = 61521;

}  // namespace

// The two size lists live as long as this object, so the references its getters return stay valid
// that long; the symbology, mode and level lists are fetched afresh at each use.
CKV2DBarcodePropertyEdit::CKV2DBarcodePropertyEdit(CKVDb2DBarcode* entity)
    : CKVEntityPropertyEdit(KV::tb::KVContentVariant::k2DBarcode),
      entity_(entity),
      dataMatrixSizes_(lists::DataMatrixSizes()),
      qrSizes_(lists::QrSizes()) {}

CKV2DBarcodePropertyEdit::~CKV2DBarcodePropertyEdit() = default;

IKVDbEntity* CKV2DBarcodePropertyEdit::Entity() const { return entity_->GetFacade(); }

CKVTextContext* CKV2DBarcodePropertyEdit::Content() const { return entity_->GetContent(); }

void CKV2DBarcodePropertyEdit::BuildOwnPage(const std::string& page) {
  using KV::tb::Fixed;
  using KV::tb::Label;
  IKVPropertyEditManager& m = *Manager();
  const char* p = page.c_str();
  m.AddPage(p, Label(kPageCaption).c_str());
  m.AddTitle(p, Label(kDataTitle).c_str());
  BuildContentRows(page);
  m.AddTitle(p, Label(kBarcodeTitle).c_str());
  const std::vector<std::string> types = lists::Symbologies();
  // The stored symbology is a position in this list. ApplyOwnRow searches the same list to turn
  // the chosen name back into a number.
  KV::tb::AddList(m, page, "BARCODETYPE", kTypeLabel, types,
                  KV::tb::ItemAt(types, entity_->GetSymbology()));
  m.AddTitle(p, Label(kEncodeTitle).c_str());
  BuildSymbologyRows(page);
  m.AddTitle(p, Label(kParameterTitle).c_str());
  // The height row appears for PDF417 only. With another symbology the stored height stays in the
  // entity, is still passed to the generator, and shows again when PDF417 is chosen.
  if (entity_->GetSymbology() == IKVDb2DBarcode::PDF417) {
    m.AddStringValue(p, "BARHEIGHT", Label(kBarHeightLabel).c_str(),
                     Fixed(entity_->GetHeight()).c_str());
  }
  m.AddStringValue(p, "BARWIDTH", Label(kBarWidthLabel).c_str(),
                   Fixed(entity_->GetModuleWidth()).c_str());
  m.AddStringValue(p, "SPACENUM", Label(kQuietLabel).c_str(),
                   KV::tb::Count(entity_->GetQuietModules()).c_str());
  m.AddCheck(p, "CONVERT", Label(kReverseLabel).c_str(), entity_->GetReverse());
}

// Adds the rows that differ by symbology. Mode, level and size are single fields of the entity
// shared by all symbologies, so a number has a meaning only together with the current one: mode 1
// shows the second PDF417 mode, the second Data Matrix mode or the second QR mode.
void CKV2DBarcodePropertyEdit::BuildSymbologyRows(const std::string& page) {
  using KV::tb::AddList;
  using KV::tb::ItemAt;
  IKVPropertyEditManager& m = *Manager();
  const CKVDb2DBarcode& e = *entity_;
  // PDF417 gets rows and columns where the other two get a size list, and Data Matrix has no level
  // row.
  switch (e.GetSymbology()) {
    case IKVDb2DBarcode::PDF417: {
      const std::vector<std::string> modes = lists::Pdf417Modes();
      const std::vector<std::string> levels = lists::Pdf417Levels();
      AddList(m, page, "PDF417ENCODE", kEncodeLabel, modes, ItemAt(modes, e.GetMode()));
      m.AddStringValue(page.c_str(), "PDF417ROWS", KV::tb::Label(kRowsLabel).c_str(),
                       KV::tb::Count(e.GetRows()).c_str());
      m.AddStringValue(page.c_str(), "PDF417COLS", KV::tb::Label(kColsLabel).c_str(),
                       KV::tb::Count(e.GetCols()).c_str());
      AddList(m, page, "PDF417ERRORLEVEL", kLevelLabel, levels, ItemAt(levels, e.GetLevel()));
      break;
    }
    case IKVDb2DBarcode::DATAMATRIX: {
      const std::vector<std::string> modes = lists::DataMatrixModes();
      AddList(m, page, "DATAMATRIXENCODE", kEncodeLabel, modes, ItemAt(modes, e.GetMode()));
      AddList(m, page, "DATAMATRIXSIZE", kMatrixLabel, dataMatrixSizes_,
              ItemAt(dataMatrixSizes_, e.GetSize()));
      break;
    }
    case IKVDb2DBarcode::QR: {
      const std::vector<std::string> modes = lists::QrModes();
      const std::vector<std::string> levels = lists::QrLevels();
      AddList(m, page, "QRENCODE", kEncodeLabel, modes, ItemAt(modes, e.GetMode()));
      AddList(m, page, "QRERRORLEVEL", kLevelLabel, levels, ItemAt(levels, e.GetLevel()));
      AddList(m, page, "QRSIZE", kMatrixLabel, qrSizes_, ItemAt(qrSizes_, e.GetSize()));
      break;
    }
    // A symbology outside the three, which Read would keep as stored, adds no rows here; the page
    // still gets its common rows.
    default: break;
  }
}

KVRowResult CKV2DBarcodePropertyEdit::ApplyOwnRow(const std::string& page,
                                                  const std::string& key, const char* value) {
  // Content rows are settled by the base class; the keys below are tested only after it answers
  // kNotMine.
  const KVRowResult content = ApplyContentRow(page, key, value);
  if (content != KVRowResult::kNotMine) return content;

  CKVDb2DBarcode& e = *entity_;
  // The position of value in list, or nothing.
  auto pick = [&](const std::vector<std::string>& list, void (CKVDb2DBarcode::*set)(int32_t)) {
    // The position found is what gets stored, so the third item of a list stores 2. The list must
    // therefore be the one BuildSymbologyRows filled the row from. A text that is not in it leaves
    // the field unchanged.
    const int index = KV::tb::FindItem(list, value);
    if (index >= 0) (e.*set)(index);
    return KVRowResult::kApplied;
  };
  if (key == "BARCODETYPE") {
    const int index = KV::tb::FindItem(lists::Symbologies(), value);
    // Another symbology starts from its first mode and level; Data Matrix
    // and QR also from the automatic size.
    if (index >= 0) {
      // The resets matter because the old numbers would otherwise be read as positions in the new
      // symbology's lists.
      e.SetSymbology(index);
      e.SetMode(0);
      e.SetLevel(0);
      // For PDF417 the size keeps its old value; that symbology has no size row.
      if (index != IKVDb2DBarcode::PDF417) e.SetSize(0);
    }
    // Has to follow the setters, since the page's rows are chosen by the symbology the entity
    // holds and filled from its mode, level and size.
    RebuildPage(page, key);
    return KVRowResult::kApplied;
  }
  if (key == "PDF417ENCODE") return pick(lists::Pdf417Modes(), &CKVDb2DBarcode::SetMode);
  // Typed numbers go through ApplyTyped with the current value and the setter, and its result is
  // returned unchanged. The row and column counts, the height, the module width and the quiet
  // modules all take this way.
  if (key == "PDF417ROWS")
    return ApplyTyped(page, key, value, e.GetRows(), e, &CKVDb2DBarcode::SetRows);
  if (key == "PDF417COLS")
    return ApplyTyped(page, key, value, e.GetCols(), e, &CKVDb2DBarcode::SetCols);
  if (key == "PDF417ERRORLEVEL") e.SetLevel(KV::_atoi(value));
  if (key == "DATAMATRIXENCODE") return pick(lists::DataMatrixModes(), &CKVDb2DBarcode::SetMode);
  if (key == "DATAMATRIXSIZE") return pick(dataMatrixSizes_, &CKVDb2DBarcode::SetSize);
  if (key == "QRENCODE") return pick(lists::QrModes(), &CKVDb2DBarcode::SetMode);
  if (key == "QRERRORLEVEL") return pick(lists::QrLevels(), &CKVDb2DBarcode::SetLevel);
  if (key == "QRSIZE") return pick(qrSizes_, &CKVDb2DBarcode::SetSize);
  if (key == "BARHEIGHT")
    return ApplyTyped(page, key, value, e.GetHeight(), e, &CKVDb2DBarcode::SetHeight);
  if (key == "BARWIDTH")
    return ApplyTyped(page, key, value, e.GetModuleWidth(), e, &CKVDb2DBarcode::SetModuleWidth);
  if (key == "SPACENUM")
    return ApplyTyped(page, key, value, e.GetQuietModules(), e, &CKVDb2DBarcode::SetQuietModules);
  if (key == "CONVERT") e.SetReverse(KV::_atoi(value) != 0);
  return KVRowResult::kApplied;
}

void CKV2DBarcodePropertyEdit::Regenerate() {
  // The insertion point is read back and passed in again, so regenerating does not shift the
  // symbol; edits made since are replayed from the core's records.
  const KVGePoint at = entity_->GetInsertPoint();
  entity_->Cover2DBarCodeToGeCurve(at.x, at.y);
}
