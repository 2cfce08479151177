// The regions in the view: backgrounds before the machine base, dashed
// frames before the data, and the regions' entities in the region colours
// before the selection; and the colours from the settings file.
#include <algorithm>

#include "database/entity/IKVDbEntity.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "display/IKVDisplay.h"
#include "document/doc/CKVDocument.h"
#include "document/doc/KVDocumentView.h"
#include "document/region/CKVTableRegionManager.h"
#include "foundation/settings/KVSettingsFile.h"
#include "foundation/symbol/IKVSymbol.h"
#include "foundation/util/KVNumberFunctions.h"
#include "geometry/curves/IKVBound.h"

namespace {

// The settings section that holds the colour keys below.
constexpr const char* kSection = "RegionMgr";

// One colour channel: the key's value, or its default, in its low 8 bits.
uint8_t Channel(const char* key, const char* defaultValue) {
  // Values outside a byte wrap around: 300 gives 44 and -1 gives 255.
  return static_cast<uint8_t>(KV::_atoi(KV::GetMachineCompositeCFG(kSection, key, defaultValue).c_str()) & 0xFF);
}

COLORREF ColourOf(const char* red, const char* redDefault, const char* green,
                  const char* greenDefault, const char* blue, const char* blueDefault) {
  const uint8_t r = Channel(red, redDefault);
  const uint8_t g = Channel(green, greenDefault);
  const uint8_t b = Channel(blue, blueDefault);
  return KV_RGB(r, g, b);
}

}  // namespace

// The four colours are read even when n is 0, because the drawing methods use them directly as
// well as through fills_. Regions 0, 2, 4 take the first background and regions 1, 3, 5 the
// second.
void CKVTableRegionManager::BuildRegionColors(size_t n) {
  background1_ = ColourOf("BackGroundRed1", "200", "BackGroundGreen1", "250", "BackGroundBlue1", "150");
  background2_ = ColourOf("BackGroundRed2", "200", "BackGroundGreen2", "200", "BackGroundBlue2", "250");
  line1_ = ColourOf("LineTextRed1", "0", "LineTextGreen1", "0", "LineTextBlue1", "0");
  line2_ = ColourOf("LineTextRed2", "255", "LineTextGreen2", "0", "LineTextBlue2", "255");
  fills_.clear();
  for (size_t r = 0; r < n; ++r) fills_.push_back(r % 2 == 0 ? background1_ : background2_);
}

// A number outside the list gives 0, which a caller cannot tell from black.
COLORREF CKVTableRegionManager::GetFillColor(short n) const {
  if (n < 0 || static_cast<size_t>(n) >= fills_.size()) return 0;
  return fills_[static_cast<size_t>(n)];
}

// Along the division axis the rectangle keeps the region's own extent; across it, it is widened to
// cover the machine table. A drawing that reaches beyond the table keeps its larger extent.
KV::db::Owned<IKVBound> CKVTableRegionManager::RegionRectangle(const KVRegionData& region) const {
  // The zeros remain when there is no view or no machine view, and the rectangle is then only
  // widened as far as 0.
  long table[6] = {0, 0, 0, 0, 0, 0};
  if (KV::doc::DocumentView* view = document_->GetImpl()->GetViewLink()) {
    view->GetMachineBound(table);
  }
  double minX = region.minX, maxX = region.maxX, minY = region.minY, maxY = region.maxY;
  if (AlongX()) {
    // The table's size is used, not its position, since the rectangle starts at 0 or below. For a
    // table from 200 to 1700 and a region from 100 to 800, the result runs from 0 to 1500.
    minY = std::min(minY, 0.0);
    maxY = std::max(maxY, static_cast<double>(table[3] - table[2]));
  } else {
    minX = std::min(minX, 0.0);
    maxX = std::max(maxX, static_cast<double>(table[1] - table[0]));
  }
  return KV::db::Owned<IKVBound>(new IKVBound(minX, maxX, minY, maxY));
}

// Falls back to the view's own display when the caller gives none. The result can still be null,
// so the refresh methods test it before drawing.
IKVDisplay* CKVTableRegionManager::DisplayFor(IKVDisplay* given) const {
  if (given != nullptr) return given;
  KV::doc::DocumentView* view = document_->GetImpl()->GetViewLink();
  return view != nullptr ? view->GetDisplay() : nullptr;
}

void CKVTableRegionManager::BeforeBackGroundRefresh(IKVDisplay* given) {
  if (!HasDrawing()) return;
  IKVDisplay* display = DisplayFor(given);
  if (display == nullptr) return;
  for (size_t r = 0; r < regions_.size(); ++r) {
    const KV::db::Owned<IKVBound> rectangle = RegionRectangle(regions_[r]);
    // Regions beyond the end of fills_ still get the alternating colours.
    const COLORREF fill = r < fills_.size() ? fills_[r] : (r % 2 == 0 ? background1_ : background2_);
    display->DrawFillRect(rectangle.get(), kBackgroundDepth, fill);
  }
}

void CKVTableRegionManager::BeforeDataRefresh(IKVDisplay* given) {
  if (!HasDrawing()) return;
  IKVDisplay* display = DisplayFor(given);
  if (display == nullptr) return;
  // One symbol serves all the frames; only its colour changes, and it must be set before
  // StartDrawing receives the symbol.
  IKVSymbol symbol;
  symbol.PutLineType(IKVSymbol::KVLINEDASH);
  for (size_t r = 0; r < regions_.size(); ++r) {
    symbol.PutColor(r % 2 == 0 ? kEvenFrameColour : kOddFrameColour);
    const KV::db::Owned<IKVBound> rectangle = RegionRectangle(regions_[r]);
    display->StartDrawing(0, &symbol);
    display->DrawBound(rectangle.get(), 0.0, 0.0, 0.0);
    display->FinishDrawing();
  }
}

void CKVTableRegionManager::BeforeSelectionRefresh(IKVDisplay* given) {
  if (!HasDrawing()) return;
  IKVDisplay* display = DisplayFor(given);
  if (display == nullptr) return;
  IKVShapeTable* shapes = document_->GetDatabase()->GetShapeTable();
  // Even regions are drawn with line1_ and odd ones with line2_, each between its own StartDrawing
  // and FinishDrawing because the symbol changes.
  for (size_t r = 0; r < regions_.size(); ++r) {
    IKVSymbol symbol;
    symbol.PutColor(r % 2 == 0 ? line1_ : line2_);
    display->StartDrawing(0, &symbol);
    const IKVSetLong& ids = regions_[r].ids;
    for (long k = 0; k < ids.GetCount(); ++k) {
      // Regions hold ids, not pointers, so the entity is looked up at each refresh and an id that
      // finds nothing is passed over. Entities marked for special show are left out of the region
      // colours.
      IKVDbEntity* entity = shapes->FindObject(ids.GetAt(k));
      if (entity != nullptr && !entity->GetIsSpecialShow()) entity->Draw(display, &symbol, 0, 0, 0);
    }
    display->FinishDrawing();
  }
}
