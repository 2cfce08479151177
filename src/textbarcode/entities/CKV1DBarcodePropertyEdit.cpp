/*
 * Shows a 1D barcode's settings as rows of a property page and writes edited rows back to the
 * entity. Building reads the values through the entity's getters and files each under a text key;
 * applying matches the same key and calls the setter, so the key strings of the two methods must
 * stay in step. The setters only store fields, and the curves change when Regenerate runs. One
 * list of symbology names serves both directions, from id to name and back.
 */
#include "textbarcode/entities/CKV1DBarcodePropertyEdit.h"

#include "database/property/IKVPropertyEditManager.h"
#include "foundation/util/KVNumberFunctions.h"
#include "textbarcode/entities/CKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/KVBarcodeLists.h"
#include "textbarcode/property/KVFontLists.h"
#include "textbarcode/property/KVPropertyRows.h"

using KV::tb::KVRowResult;

namespace {

// Labels (string-table ids).
constexpr unsigned kPageCaption = 61511;
constexpr unsigned kDataTitle = 61512;
constexpr unsigned kFontTitle = 61485;
constexpr unsigned kFontHeightLabel = 61523;
constexpr unsigned kFaceLabel = 61489;
constexpr unsigned kEncodeTitle = 61513;
constexpr unsigned kTypeLabel = 61514;
constexpr unsigned kCheckLabel = 61515;
constexpr unsigned kParameterTitle = 61516;
constexpr unsigned kBarHeightLabel = 61517;
constexpr unsigned kBarWidthLabel = 61518;
constexpr unsigned kQuietLabel = 61519;
constexpr unsigned kShowTextLabel = 61520;
constexpr unsigned kReverseLabel = 61521;

}  // namespace

// The entity creates this object in its own constructor and owns it, so entity_ is a back pointer
// that is not released here.
CKV1DBarcodePropertyEdit::CKV1DBarcodePropertyEdit(CKVDb1DBarcode* entity)
    : CKVEntityPropertyEdit(KV::tb::KVContentVariant::k1DBarcode),
      entity_(entity),
      names_(KV::tb::Barcode1DNames()) {}

CKV1DBarcodePropertyEdit::~CKV1DBarcodePropertyEdit() = default;

IKVDbEntity* CKV1DBarcodePropertyEdit::Entity() const { return entity_->GetFacade(); }

CKVTextContext* CKV1DBarcodePropertyEdit::Content() const { return entity_->GetContent(); }

void CKV1DBarcodePropertyEdit::BuildOwnPage(const std::string& page) {
  using KV::tb::Fixed;
  using KV::tb::Label;
  IKVPropertyEditManager& m = *Manager();
  const char* p = page.c_str();
  m.AddPage(p, Label(kPageCaption).c_str());
  m.AddTitle(p, Label(kDataTitle).c_str());
  BuildContentRows(page);
  m.AddTitle(p, Label(kFontTitle).c_str());
  m.AddStringValue(p, "FONTHEIGHT", Label(kFontHeightLabel).c_str(),
                   Fixed(entity_->GetFontHeight()).c_str());
  KV::tb::AddList(m, page, "TRUETYPEFACENAME", kFaceLabel, KV::tb::TrueTypeFaces(),
                  KV::tb::Narrow(entity_->GetFontFace()));
  m.AddTitle(p, Label(kEncodeTitle).c_str());
  // The symbology id is used as a position in names_; ApplyOwnRow turns the chosen name back into
  // that position.
  KV::tb::AddList(m, page, "BARCODETYPE", kTypeLabel, names_,
                  KV::tb::ItemAt(names_, entity_->GetSymbology()));
  m.AddCheck(p, "CHECKCODE", Label(kCheckLabel).c_str(), entity_->GetCheckCode());
  m.AddTitle(p, Label(kParameterTitle).c_str());
  m.AddStringValue(p, "BARHEIGHT", Label(kBarHeightLabel).c_str(),
                   Fixed(entity_->GetBarHeight()).c_str());
  m.AddStringValue(p, "BARWIDTH", Label(kBarWidthLabel).c_str(),
                   Fixed(entity_->GetModuleWidth()).c_str());
  m.AddStringValue(p, "SPACENUM", Label(kQuietLabel).c_str(),
                   KV::tb::Count(entity_->GetQuietModules()).c_str());
  m.AddCheck(p, "SHOWTEXT", Label(kShowTextLabel).c_str(), entity_->GetShowText());
  m.AddCheck(p, "CONVERT", Label(kReverseLabel).c_str(), entity_->GetInverse());
}

KVRowResult CKV1DBarcodePropertyEdit::ApplyOwnRow(const std::string& page,
                                                  const std::string& key, const char* value) {
  // The content rows are tried first. Only kNotMine lets the key reach the tests below; another
  // result ends the call.
  const KVRowResult content = ApplyContentRow(page, key, value);
  if (content != KVRowResult::kNotMine) return content;

  CKVDb1DBarcode& e = *entity_;
  // Worked out for every key but used by the check rows alone, where a nonzero number means on:
  // "1" gives true, "0" gives false.
  const bool on = KV::_atoi(value) != 0;
  if (key == "BARCODETYPE") {
    const int id = KV::tb::FindItem(names_, value);
    // A negative position means the name is not in the list, and the symbology then stays as it
    // was.
    if (id >= 0) e.SetSymbology(id);
  } else if (key == "TRUETYPEFACENAME") {
    e.SetFontFace(KV::tb::Wide(value));
  } else if (key == "FONTHEIGHT") {
    // The number rows give ApplyTyped the typed text, the current value and the setter, and return
    // its result instead of the kApplied at the end.
    return ApplyTyped(page, key, value, e.GetFontHeight(), e, &CKVDb1DBarcode::SetFontHeight);
  } else if (key == "BARHEIGHT") {
    return ApplyTyped(page, key, value, e.GetBarHeight(), e, &CKVDb1DBarcode::SetBarHeight);
  } else if (key == "BARWIDTH") {
    return ApplyTyped(page, key, value, e.GetModuleWidth(), e, &CKVDb1DBarcode::SetModuleWidth);
  } else if (key == "SPACENUM") {
    return ApplyTyped(page, key, value, e.GetQuietModules(), e, &CKVDb1DBarcode::SetQuietModules);
  } else if (key == "CHECKCODE") {
    e.SetCheckCode(on);
  } else if (key == "SHOWTEXT") {
    e.SetShowText(on);
  } else if (key == "CONVERT") {
    e.SetInverse(on);
  }
  return KVRowResult::kApplied;
}

void CKV1DBarcodePropertyEdit::Regenerate() {
  // Passing the stored insertion point keeps the barcode where it is: the core rebuilds the curves
  // there and replays the recorded edits on them.
  const KVGePoint at = entity_->GetInsertPoint();
  entity_->CoverBarCodeToGeCurve(at.x, at.y);
}
