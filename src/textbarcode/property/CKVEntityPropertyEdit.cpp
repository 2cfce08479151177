/*
 * Fills the property sheet of an entity and carries typed values back into it. UpdateData builds
 * the page "BASIC" and the entity's own pages; OnDataChange receives one edited row and sends it
 * to ApplyBasicRow or ApplyOwnRow. A change that is accepted normally ends in CommonEnd, which
 * reports it to the document and repaints the old and the new place. Base point, scale lock and
 * active page are kept in this object and not in the entity. Rows are matched by their key
 * strings, which must be the same where a row is built and where it is applied.
 */
#include "textbarcode/property/CKVEntityPropertyEdit.h"

#include <algorithm>

#include "database/arrange/IKVArrange.h"
#include "database/base/KVDbBase.h"
#include "database/entity/IKVDbEntity.h"
#include "database/property/IKVPropertyEditManager.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "display/view/IKVView.h"
#include "document/doc/IKVDocument.h"
#include "foundation/util/KVNumberFunctions.h"
#include "geometry/curves/IKVBound.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/vartext/CKVTextContext.h"

namespace KV::tb {

namespace {

using KV::db::Owned;

// Labels of the page "BASIC" (string-table ids).
constexpr unsigned kGeneralCaption = 61421;
constexpr unsigned kMainTitle = 61422;
constexpr unsigned kWidthLabel = 61423;
constexpr unsigned kHeightLabel = 61424;
constexpr unsigned kLockLabel = 61425;
constexpr unsigned kBaseTitle = 61426;
constexpr unsigned kXLabel = 61427;
constexpr unsigned kYLabel = 61428;
constexpr unsigned kBaseLabel = 61429;
constexpr unsigned kArrayTitle = 61435;
constexpr unsigned kArrayLabel = 61436;
constexpr unsigned kColsLabel = 61437;
constexpr unsigned kRowsLabel = 61438;
constexpr unsigned kXSpacingLabel = 61439;
constexpr unsigned kYSpacingLabel = 61440;

// A typed size below this is refused.
constexpr double kMinTypedSize = 0.00001;
// A typed size of the entity's own rows (font, bars, modules) below this is refused.
constexpr double kMinRowSize = 0.01;
// A bound side below this cannot be scaled to a typed size.
constexpr double kMinBoundSide = 1e-9;

// The position in this list is the base point number that BasePointOf takes, so both orders must
// change together.
std::vector<std::string> BasePointItems() {
  return Labels({61430, 61431, 61432, 61433, 61434});
}

// The base point of a bound: 0 left top, 1 right top, 2 centre, 3 left
// bottom, 4 right bottom; the origin without a bound.
KVGePoint BasePointOf(IKVBound* box, int index) {
  if (box == nullptr) return KVGePoint(0, 0);
  // For a bound with x 10 to 30 and y 5 to 15, index 0 gives (10, 15) and 3 gives (10, 5). Index 2
  // and any unknown number give the centre.
  switch (index) {
    case 0: return KVGePoint(box->GetXMin(), box->GetYMax());
    case 1: return KVGePoint(box->GetXMax(), box->GetYMax());
    case 3: return KVGePoint(box->GetXMin(), box->GetYMin());
    case 4: return KVGePoint(box->GetXMax(), box->GetYMin());
    default: return box->GetCenter();
  }
}

}  // namespace

CKVEntityPropertyEdit::CKVEntityPropertyEdit(KVContentVariant variant) : content_(variant) {}

CKVEntityPropertyEdit::~CKVEntityPropertyEdit() = default;

// --- Protocol -------------------------------------------------------------------

void CKVEntityPropertyEdit::UpdateData(bool selectOnly) {
  if (manager_ == nullptr) return;
  const std::vector<std::string> pages = OwnPages();
  // With selectOnly the rows stay as they are and just the active page is set.
  if (!selectOnly) {
    BuildBasicPage();
    for (const std::string& page : pages) BuildOwnPage(page);
  }
  // A page chosen earlier is kept; the first own page is only the choice for an empty one.
  if (activePage_.empty() && !pages.empty()) activePage_ = pages.front();
  manager_->SetActivePage(activePage_.c_str());
}

void CKVEntityPropertyEdit::OnDataChange(long, const char* page, const char* key,
                                         const char* value) {
  // The sheet's calls need the host's sheet; a change without one is lost.
  if (manager_ == nullptr || Entity() == nullptr) return;
  const std::string p = page ? page : "";
  const std::string k = key ? key : "";
  // The row handlers convert and compare the value as a string, so null becomes an empty one here.
  if (value == nullptr) value = "";
  // Must be taken before the change, as afterwards the old place could no longer be found for
  // repainting.
  Owned<IKVBound> before(Entity()->GetArrayBound());
  if (p == kBasicPage) {
    ApplyBasicRow(k, value, before.get());
    return;
  }
  if (!OwnsPage(p)) {
    // A page that is neither basic nor own changes nothing in the entity; the basic rows are just
    // written again from its present state.
    SendBasicRows();
    return;
  }
  // A refused value ends here without regenerating or repainting. Every other result, kNotMine
  // included, goes on to both.
  if (ApplyOwnRow(p, k, value) == KVRowResult::kRefused) return;
  Regenerate();
  CommonEnd(before.get());
}

bool CKVEntityPropertyEdit::OwnsPage(const std::string& page) const {
  const std::vector<std::string> pages = OwnPages();
  return std::find(pages.begin(), pages.end(), page) != pages.end();
}

void CKVEntityPropertyEdit::RebuildPage(const std::string& page, const std::string& key) {
  // Used where a value decides which rows exist. The page has to be removed before it is built
  // again, and the edited row is made active at the end.
  manager_->DeleteAttribPage(page.c_str());
  if (page == kBasicPage) {
    BuildBasicPage();
  } else {
    BuildOwnPage(page);
  }
  manager_->SetActiveAttrib(page.c_str(), key.c_str());
}

// Writes to the sheet only and leaves the entity alone.
void CKVEntityPropertyEdit::Show(const std::string& page, const std::string& key,
                                 double value) const {
  manager_->SetAttribValue(page.c_str(), key.c_str(), Fixed(value).c_str());
}

void CKVEntityPropertyEdit::ShowCount(const std::string& page, const std::string& key,
                                      long value) const {
  manager_->SetAttribValue(page.c_str(), key.c_str(), Count(value).c_str());
}

bool CKVEntityPropertyEdit::Typed(const std::string& page, const std::string& key,
                                  const char* value, double old, double& typed) const {
  // The result is stored before the test, so typed is usable only when true is returned. A typed
  // 0.005 is refused, and the row shows the old value again.
  typed = KV::_atof(value);
  if (typed < kMinRowSize) {
    Show(page, key, old);
    return false;
  }
  return true;
}

bool CKVEntityPropertyEdit::Typed(const std::string& page, const std::string& key,
                                  const char* value, int32_t old, int32_t& typed) const {
  typed = KV::_atoi(value);
  // Zero is accepted here, unlike in the version for sizes; only negative numbers bring back the
  // old count.
  if (typed < 0) {
    ShowCount(page, key, old);
    return false;
  }
  return true;
}

// --- Content rows -------------------------------------------------------------------

void CKVEntityPropertyEdit::BuildContentRows(const std::string& page) {
  // An entity without text content gets no content rows.
  if (CKVTextContext* content = Content()) content_.Build(*manager_, page, *content);
}

KVRowResult CKVEntityPropertyEdit::ApplyContentRow(const std::string& page,
                                                   const std::string& key, const char* value) {
  CKVTextContext* content = Content();
  if (content == nullptr) return KVRowResult::kNotMine;
  const KVRowResult result = content_.Apply(*manager_, page, key, value, *content);
  // Rebuilt after Apply, so that the new rows show the changed content.
  if (result == KVRowResult::kRebuilt) RebuildPage(page, key);
  return result;
}

// --- Page "BASIC" ---------------------------------------------------------------------

void CKVEntityPropertyEdit::BuildBasicPage() {
  const char* p = kBasicPage;
  IKVDbEntity* entity = Entity();
  // Size and position come from GetBound, while repainting uses GetArrayBound. Without a bound the
  // rows show zeros.
  Owned<IKVBound> plain(entity->GetBound());
  const double width = plain ? plain->GetWidth() : 0.0;
  const double height = plain ? plain->GetHeight() : 0.0;
  const KVGePoint base = BasePointOf(plain.get(), basePoint_);
  manager_->AddPage(p, Label(kGeneralCaption).c_str());
  manager_->AddTitle(p, Label(kMainTitle).c_str());
  manager_->AddStringValue(p, "BOUNDWIDTH", Label(kWidthLabel).c_str(), Fixed(width).c_str());
  manager_->AddStringValue(p, "BOUNDHEIGHT", Label(kHeightLabel).c_str(), Fixed(height).c_str());
  manager_->AddCheck(p, "LOCKSCALE", Label(kLockLabel).c_str(), lockScale_);
  manager_->AddTitle(p, Label(kBaseTitle).c_str());
  manager_->AddStringValue(p, "XPOSTION", Label(kXLabel).c_str(), Fixed(base.x).c_str());
  manager_->AddStringValue(p, "YPOSTION", Label(kYLabel).c_str(), Fixed(base.y).c_str());
  const std::vector<std::string> items = BasePointItems();
  AddList(*manager_, p, "POSTIONTYPE", kBaseLabel, items, ItemAt(items, basePoint_));
  manager_->AddTitle(p, Label(kArrayTitle).c_str());
  IKVArrange* arrange = entity->GetArrange();
  const bool enabled = arrange != nullptr && arrange->GetIsEnabled();
  manager_->AddCheck(p, "BARRAY", Label(kArrayLabel).c_str(), enabled);
  // The four array rows exist only while the array is on, which is why switching "BARRAY" rebuilds
  // the page.
  if (!enabled) return;
  long rows = 1, cols = 1;
  double xSpacing = 0.0, ySpacing = 0.0;
  // The arguments run rows, x spacing, columns, y spacing; SetArrangeCfg takes the same order, and
  // a swap of the two spacings would still compile.
  arrange->GetArrangeCfg(rows, xSpacing, cols, ySpacing);
  manager_->AddStringValue(p, "COLS", Label(kColsLabel).c_str(), Count(cols).c_str());
  manager_->AddStringValue(p, "ROWS", Label(kRowsLabel).c_str(), Count(rows).c_str());
  // "YOFFSET" holds the x spacing and "XOFFSET" the y spacing, as labelled.
  manager_->AddStringValue(p, "YOFFSET", Label(kXSpacingLabel).c_str(), Fixed(xSpacing).c_str());
  manager_->AddStringValue(p, "XOFFSET", Label(kYSpacingLabel).c_str(), Fixed(ySpacing).c_str());
}

void CKVEntityPropertyEdit::ApplyBasicRow(const std::string& key, const char* value,
                                          IKVBound* before) {
  IKVDbEntity* entity = Entity();
  if (key == "BOUNDWIDTH" || key == "BOUNDHEIGHT") {
    // A refused size has already put the old value back in its row, so nothing is reported or
    // repainted.
    if (!ApplyBoundSize(key == "BOUNDWIDTH", value)) return;
  } else if (key == "LOCKSCALE") {
    // Affects later size changes only; the entity keeps its size.
    lockScale_ = KV::_atoi(value) != 0;
  } else if (key == "XPOSTION" || key == "YPOSTION") {
    const double to = KV::_atof(value);
    Owned<IKVBound> plain(entity->GetBound());
    if (plain) {
      const KVGePoint base = BasePointOf(plain.get(), basePoint_);
      if (key == "XPOSTION") {
        // The typed value is a target for the base point, so the entity moves by the difference:
        // from 12 to a typed 20 it moves by 8.
        entity->Move(to - base.x, 0.0);
      } else {
        entity->Move(0.0, to - base.y);
      }
    }
    Show(kBasicPage, key, to);
  } else if (key == "POSTIONTYPE") {
    const int index = FindItem(BasePointItems(), value);
    // An unknown text leaves the base point as it was.
    if (index >= 0) basePoint_ = index;
    Owned<IKVBound> plain(entity->GetBound());
    ShowBasePoint(plain.get());
    // Only the reference point of the sheet changed, not the entity, so the document is neither
    // notified nor repainted.
    return;
  } else if (key == "BARRAY") {
    const bool on = KV::_atoi(value) != 0;
    IKVArrange* arrange = entity->GetArrange();
    // Acts on a real change of state only, since the rebuild replaces the whole page.
    if (arrange != nullptr && on != arrange->GetIsEnabled()) {
      arrange->SetIsEnabled(on);
      RebuildPage(kBasicPage, "BARRAY");
      FireModified();
    }
  } else if (key == "ROWS" || key == "COLS" || key == "YOFFSET" || key == "XOFFSET") {
    if (IKVArrange* arrange = entity->GetArrange()) {
      long rows = 1, cols = 1;
      double xSpacing = 0.0, ySpacing = 0.0;
      // The four values are set together, so the present ones are read first and the three that
      // were not edited go back unchanged.
      arrange->GetArrangeCfg(rows, xSpacing, cols, ySpacing);
      // A count of 0 or less becomes 1. The spacings have no such limit and may be negative.
      if (key == "ROWS") rows = std::max(1, KV::_atoi(value));
      if (key == "COLS") cols = std::max(1, KV::_atoi(value));
      if (key == "YOFFSET") xSpacing = KV::_atof(value);
      if (key == "XOFFSET") ySpacing = KV::_atof(value);
      arrange->SetArrangeCfg(rows, xSpacing, cols, ySpacing);
    }
  }
  // Reached by every branch that did not return, also by "LOCKSCALE" and by unknown keys.
  CommonEnd(before);
}

bool CKVEntityPropertyEdit::ApplyBoundSize(bool width, const char* value) {
  IKVDbEntity* entity = Entity();
  const char* key = width ? "BOUNDWIDTH" : "BOUNDHEIGHT";
  const double typed = KV::_atof(value);
  Owned<IKVBound> plain(entity->GetBound());
  const double old = plain ? (width ? plain->GetWidth() : plain->GetHeight()) : 0.0;
  // A side too thin to scale (no bound, or a flat one) refuses a new size
  // instead of storing an infinite scale.
  if (typed < kMinTypedSize || old < kMinBoundSide) {
    Show(kBasicPage, key, old);
    return false;
  }
  // Example: a width of 40 typed as 60 gives 1.5. With the lock a height of 20 is scaled by 1.5 as
  // well, to 30; without it the other factor is 1.
  const double factor = typed / old;
  const double other = lockScale_ ? factor : 1.0;
  // Scales about the chosen base point and not always about the centre.
  entity->Scale(BasePointOf(plain.get(), basePoint_), width ? factor : other,
                width ? other : factor);
  // Read again from the entity, so the rows show the size it really has and not the one computed
  // here. The other side is rewritten only under the lock, as otherwise its factor was 1.
  Owned<IKVBound> now(entity->GetBound());
  if (now) {
    Show(kBasicPage, key, width ? now->GetWidth() : now->GetHeight());
    if (lockScale_) {
      Show(kBasicPage, width ? "BOUNDHEIGHT" : "BOUNDWIDTH",
           width ? now->GetHeight() : now->GetWidth());
    }
  }
  return true;
}

void CKVEntityPropertyEdit::ShowBasePoint(IKVBound* plain) const {
  const KVGePoint base = BasePointOf(plain, basePoint_);
  Show(kBasicPage, "XPOSTION", base.x);
  Show(kBasicPage, "YPOSTION", base.y);
}

void CKVEntityPropertyEdit::SendBasicRows() {
  // Needs an entity and a sheet; OnDataChange has tested both before it calls this.
  Owned<IKVBound> plain(Entity()->GetBound());
  Show(kBasicPage, "BOUNDWIDTH", plain ? plain->GetWidth() : 0.0);
  Show(kBasicPage, "BOUNDHEIGHT", plain ? plain->GetHeight() : 0.0);
  ShowBasePoint(plain.get());
  // Repaints the whole view, as no change and so no smaller area is known here.
  if (document_ != nullptr && document_->GetView() != nullptr) document_->GetView()->Refresh();
}

// --- Effects on the document --------------------------------------------------------------

void CKVEntityPropertyEdit::FireModified() {
  // Without a document or database there is nobody to tell, and the call does nothing.
  if (document_ == nullptr || document_->GetDatabase() == nullptr) return;
  // The event takes an array of ids with its count; the address of this one id serves as an array
  // of one.
  long id = document_->GetDatabase()->GetShapeTable()->FindId(Entity());
  document_->FireElementEvent(&id, 1, IKVDocument::KVDOCELEMENTMODIFY, 0);
}

void CKVEntityPropertyEdit::CommonEnd(IKVBound* before) {
  if (document_ == nullptr) return;
  // Sent before the view is looked up, so a document without a view is still notified.
  document_->FireMapChanged(IKVDocument::KVDOCELEMENTMODIFY, 0);
  IKVView* view = document_->GetView();
  if (view == nullptr) return;
  Owned<IKVBound> changed(Entity()->GetArrayBound());
  if (before != nullptr) {
    if (changed) {
      // Covers both places in one area: moved from x 0 to 10 over to x 30 to 40, the entity has x
      // 0 to 40 repainted, and no image stays behind at the old place.
      changed->UnionBound(before);
    } else {
      // The caller keeps ownership of before, so a copy is made for changed to own. This repaints
      // the old place when the entity no longer has a bound.
      changed.reset(before->Clone());
    }
  }
  // With no bound either before or after there is nothing to repaint.
  if (changed) view->PartRefresh(changed.get());
}

}  // namespace KV::tb
