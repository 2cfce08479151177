/*
 * Maps integer handles to shared GDI objects and builds typed lookups on top. The table is created
 * on first use, and its constructor fills in the stock objects before a caller can look one up.
 * Find hands out a counted reference that outlives removal from the table, while FindRaw hands out
 * an unowned pointer and remembers the last hit to speed up repeated lookups. The table takes no
 * lock itself, so callers hold GdiLock() across a lookup and the use of its raw pointer.
 */
#include "platform/gdi/CKVGdiObjects.h"

#include "platform/gdi/CKVDrawSetup.h"
#include "platform/gdi/CKVFont.h"

namespace kvp {

// Recursive, so a thread that already holds the lock can enter another function that takes it.
std::recursive_mutex& GdiLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Defined here because the unique_ptr member needs the complete KVDrawSetup, which the header only
// forward-declares.
CKVGdiDc::CKVGdiDc() : CKVGdiObject(KVGdiKind::Dc) {}
CKVGdiDc::~CKVGdiDc() = default;

CKVGdiTable& CKVGdiTable::Instance() {
  static CKVGdiTable table;
  return table;
}

CKVGdiTable::CKVGdiTable() { MakeStock(); }

// A null object gives 0, which callers can tell from a handle because handles start at 0x10000 and
// go on with 0x10004, 0x10008.
uintptr_t CKVGdiTable::Add(std::shared_ptr<CKVGdiObject> object) {
  if (!object) return 0;
  const uintptr_t handle = next_;
  next_ += 4;
  objects_.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<CKVGdiObject> CKVGdiTable::Find(uintptr_t handle) const {
  const auto it = objects_.find(handle);
  return it == objects_.end() ? nullptr : it->second;
}

CKVGdiObject* CKVGdiTable::FindRaw(uintptr_t handle) const {
  // Testing lastObject_ keeps handle 0 from matching the empty cache. This const method writes the
  // cache, so even lookups need the lock.
  if (handle == lastHandle_ && lastObject_) return lastObject_;
  const auto it = objects_.find(handle);
  if (it == objects_.end()) return nullptr;
  lastHandle_ = handle;
  lastObject_ = it->second.get();
  return lastObject_;
}

bool CKVGdiTable::Remove(uintptr_t handle) {
  const auto it = objects_.find(handle);
  if (it == objects_.end()) return false;
  // The cache must be dropped along with the map entry, or FindRaw would go on returning a pointer
  // to an object that may be freed. A stock object stays in the map, so its cached pointer stays
  // good.
  if (handle == lastHandle_ && !it->second->stock) {
    lastHandle_ = 0;
    lastObject_ = nullptr;
  }
  // Deleting a stock object is harmless and keeps it.
  if (!it->second->stock) objects_.erase(it);
  return true;
}

// Gives 0 for an index outside the array and for a slot MakeStock leaves unfilled.
uintptr_t CKVGdiTable::Stock(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(sizeof(stock_) / sizeof(stock_[0]))) return 0;
  return stock_[index];
}

namespace {

std::shared_ptr<CKVGdiObject> StockBrush(COLORREF colour, bool hollow, bool dc) {
  auto brush = std::make_shared<CKVGdiBrush>();
  brush->colour = colour;
  brush->hollow = hollow;
  brush->dcBrush = dc;
  brush->stock = true;
  return brush;
}

std::shared_ptr<CKVGdiObject> StockPen(COLORREF colour, int32_t style, bool dc) {
  auto pen = std::make_shared<CKVGdiPen>();
  pen->colour = colour;
  pen->style = style;
  pen->dcPen = dc;
  pen->stock = true;
  return pen;
}

std::shared_ptr<CKVGdiObject> StockFont(int32_t height, bool fixed) {
  LOGFONTA log;
  log.lfHeight = height;
  log.lfWeight = FW_NORMAL;
  log.lfPitchAndFamily = fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
  const char* face = fixed ? "DejaVu Sans Mono" : "DejaVu Sans";
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) log.lfFaceName[i] = face[i];
  auto font = std::make_shared<CKVGdiFontObject>();
  font->font = std::make_shared<CKVFont>(log);
  font->stock = true;
  return font;
}

uintptr_t g_defaultBitmap = 0;

}  // namespace

// Runs inside the constructor, so it calls Add directly; going through Instance() would re-enter
// the initialisation of its static table.
void CKVGdiTable::MakeStock() {
  stock_[WHITE_BRUSH] = Add(StockBrush(0xFFFFFF, false, false));
  stock_[LTGRAY_BRUSH] = Add(StockBrush(0xC0C0C0, false, false));
  stock_[GRAY_BRUSH] = Add(StockBrush(0x808080, false, false));
  stock_[DKGRAY_BRUSH] = Add(StockBrush(0x404040, false, false));
  stock_[BLACK_BRUSH] = Add(StockBrush(0x000000, false, false));
  stock_[NULL_BRUSH] = Add(StockBrush(0, true, false));
  stock_[WHITE_PEN] = Add(StockPen(0xFFFFFF, PS_SOLID, false));
  stock_[BLACK_PEN] = Add(StockPen(0x000000, PS_SOLID, false));
  stock_[NULL_PEN] = Add(StockPen(0, PS_NULL, false));
  stock_[OEM_FIXED_FONT] = Add(StockFont(12, true));
  stock_[ANSI_FIXED_FONT] = Add(StockFont(13, true));
  stock_[ANSI_VAR_FONT] = Add(StockFont(13, false));
  stock_[SYSTEM_FONT] = Add(StockFont(16, false));
  stock_[DEVICE_DEFAULT_FONT] = Add(StockFont(16, false));
  stock_[SYSTEM_FIXED_FONT] = Add(StockFont(15, true));
  stock_[DEFAULT_GUI_FONT] = Add(StockFont(-11, false));
  auto palette = std::make_shared<CKVGdiPalette>();
  palette->entries.assign(kStaticColours, kStaticColours + 20);
  palette->stock = true;
  stock_[DEFAULT_PALETTE] = Add(palette);
  stock_[DC_BRUSH] = Add(StockBrush(0xFFFFFF, false, true));
  stock_[DC_PEN] = Add(StockPen(0, PS_SOLID, true));
  // Has no stock index, so its handle is kept in g_defaultBitmap.
  auto bitmap = std::make_shared<CKVGdiBitmap>();
  bitmap->width = 1;
  bitmap->height = 1;
  bitmap->pixels.assign(1, 0);
  bitmap->stock = true;
  g_defaultBitmap = Add(bitmap);
}

uintptr_t DefaultBitmapHandle() {
  // Called for its side effect: building the table sets g_defaultBitmap, which is 0 until then.
  CKVGdiTable::Instance();
  return g_defaultBitmap;
}

CKVGdiDc* FindDc(HDC hdc) {
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(hdc));
  return object && object->kind == KVGdiKind::Dc ? static_cast<CKVGdiDc*>(object) : nullptr;
}

CKVGdiBitmap* FindBitmap(HGDIOBJ handle) {
  CKVGdiObject* object = CKVGdiTable::Instance().FindRaw(HandleValue(handle));
  return object && object->kind == KVGdiKind::Bitmap ? static_cast<CKVGdiBitmap*>(object)
                                                     : nullptr;
}

// Does not check the kind, so a caller must do so before casting.
std::shared_ptr<CKVGdiObject> FindShared(HGDIOBJ handle) {
  return CKVGdiTable::Instance().Find(HandleValue(handle));
}

}  // namespace kvp
