/*
 * Shows a G-code entity's size, base point and array settings in a property manager and turns
 * edits into changes of the entity. Once SetFoucs has given the manager, UpdateData(false) fills
 * the page and OnDataChange sends an edited key to its handler. The handlers compare the typed
 * value with the entity's present state, change the entity, record moves and scalings for undo,
 * announce the change and refresh the view. The base point and the scale lock are state of the
 * page, not of the entity, and steer how later edits are applied.
 */
#include "database/gcode/page/CKVGCodePropertyPage.h"

#include <cmath>
#include <cstring>
#include <string>

#include "database/arrange/IKVArrange.h"
#include "database/base/KVDbBase.h"
#include "database/gcode/CKVDbGCode.h"
#include "database/gcode/IKVDbGCode.h"
#include "database/gcode/KVGCodePage.h"
#include "database/property/IKVPropertyEditManager.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVShapeTable.h"
#include "display/view/IKVView.h"
#include "document/doc/IKVDocument.h"
#include "document/undo/IKVMoveOperation.h"
#include "document/undo/IKVScaleOperation.h"
#include "document/undo/IKVUndoRedoStack.h"
#include "foundation/util/KVNumberFunctions.h"
#include "geometry/curves/IKVBound.h"
#include "platform/text/KVCodePage.h"
#include "platform/text/KVNumbers.h"

namespace {

using KV::db::Owned;

constexpr const char* kPage = "Common";
constexpr short kPageNameSize = 50;
// Changes of a position or a size below this are no change.
constexpr double kNoChange = 1e-10;
// A size typed smaller than this becomes 1.
constexpr double kSmallestSize = 1e-6;

// The texts the page shows, fixed in Chinese (the language file does not
// translate them); handed over in the system code page.
constexpr const char* kLabelPage = u8"通用";
constexpr const char* kLabelMain = u8"主要属性";
constexpr const char* kLabelWidth = u8"宽度";
constexpr const char* kLabelHeight = u8"高度";
constexpr const char* kLabelLockScale = u8"锁定比例";
constexpr const char* kLabelBase = u8"基点";
constexpr const char* kLabelX = u8"X位置";
constexpr const char* kLabelY = u8"Y位置";
constexpr const char* kLabelPosition = u8"位置";
constexpr const char* kLabelArray = u8"阵列";
constexpr const char* kLabelArrayOn = u8"启用";
constexpr const char* kLabelColumns = u8"X数量";
constexpr const char* kLabelRows = u8"Y数量";
constexpr const char* kLabelRowOffset = u8"x偏移";
constexpr const char* kLabelColumnOffset = u8"y偏移";
// The base points in code order 1 to 5.
constexpr const char* kBasePointLabels[] = {u8"左上", u8"右上", u8"中心", u8"左下", u8"右下"};

std::string Text(const char* utf8) { return kvp::Utf8ToNarrow(utf8); }
std::string Fixed(double v) { return kvp::FormatFixed(v, 4); }
std::string Count(long n) { return kvp::FormatInt(n); }

// Mirrors the argument order of GetArrangeCfg and SetArrangeCfg: rows, x spacing, columns, y
// spacing. CfgOf and Put keep that order in one place, so a handler can change one field and hand
// back the other three as they were.
struct ArrangeCfg {
  long rows = 1;
  double xSpacing = 0.0;
  long columns = 1;
  double ySpacing = 0.0;
};

ArrangeCfg CfgOf(IKVArrange* arrange) {
  ArrangeCfg c;
  arrange->GetArrangeCfg(c.rows, c.xSpacing, c.columns, c.ySpacing);
  return c;
}

void Put(IKVArrange* arrange, const ArrangeCfg& c) {
  arrange->SetArrangeCfg(c.rows, c.xSpacing, c.columns, c.ySpacing);
}

IKVPropertyEdit* MakePage(IKVDbGCode* entity) { return new CKVGCodePropertyPage(entity); }

// The comma expression calls the setter during static initialisation and then yields true; the
// variable exists so that this call runs without anyone asking for it.
const bool g_pageInstalled = (KV::db::SetGCodePageMaker(&MakePage), true);

}  // namespace

void CKVGCodePropertyPage::LostFocus() {
  if (manager_ == nullptr) return;
  // The buffer is zeroed and one byte longer than the size passed on, so a name that fills all 50
  // characters still ends in a null.
  char name[kPageNameSize + 1] = {};
  manager_->GetActivePage(name, kPageNameSize);
  activePage_.assign(name, strnlen(name, kPageNameSize));
}

void CKVGCodePropertyPage::UpdateData(bool save) {
  // Edits are applied as they arrive in OnDataChange, so saving has nothing left to do.
  if (!save) Fill();
}

// Top means the larger y. A box from (0, 0) to (10, 4) gives (0, 4) for kLeftTop, which is the
// default branch, and (5, 2) for kCentre.
KVGePoint CKVGCodePropertyPage::BasePointOf(IKVBound* box) const {
  const double xmin = box->GetXMin(), xmax = box->GetXMax();
  const double ymin = box->GetYMin(), ymax = box->GetYMax();
  switch (basePoint_) {
    case kRightTop: return {xmax, ymax};
    case kCentre: return {(xmin + xmax) / 2.0, (ymin + ymax) / 2.0};
    case kLeftBottom: return {xmin, ymin};
    case kRightBottom: return {xmax, ymin};
    default: return {xmin, ymax};
  }
}

void CKVGCodePropertyPage::Fill() {
  if (manager_ == nullptr) return;
  // The box is owned here and released on return. Without one there is no size or position to
  // show, and the page stays unfilled.
  Owned<IKVBound> box(entity_->GetBound());
  if (!box) return;
  const KVGePoint base = BasePointOf(box.get());
  IKVPropertyEditManager& m = *manager_;
  m.AddPage(kPage, Text(kLabelPage).c_str());
  m.AddTitle(kPage, Text(kLabelMain).c_str());
  m.AddStringValue(kPage, "width", Text(kLabelWidth).c_str(), Fixed(box->GetWidth()).c_str());
  m.AddStringValue(kPage, "height", Text(kLabelHeight).c_str(), Fixed(box->GetHeight()).c_str());
  m.AddCheck(kPage, "lockscale", Text(kLabelLockScale).c_str(), lockScale_);
  m.AddTitle(kPage, Text(kLabelBase).c_str());
  m.AddStringValue(kPage, "xPosition", Text(kLabelX).c_str(), Fixed(base.x).c_str());
  m.AddStringValue(kPage, "yPosition", Text(kLabelY).c_str(), Fixed(base.y).c_str());
  // The items point into these strings, so the strings must outlive the AddList call; a bare
  // Text(...).c_str() would dangle after its statement.
  std::string labels[5];
  const char* items[5];
  for (int i = 0; i < 5; ++i) {
    labels[i] = Text(kBasePointLabels[i]);
    items[i] = labels[i].c_str();
  }
  // Base point codes start at 1 and the array at 0: kCentre, code 3, selects items[2].
  m.AddList(kPage, "BasePointPosition", Text(kLabelPosition).c_str(), items, 5,
            items[basePoint_ - 1]);
  m.AddTitle(kPage, Text(kLabelArray).c_str());
  IKVArrange* arrange = entity_->GetArrange();
  m.AddCheck(kPage, "IsArray", Text(kLabelArrayOn).c_str(), arrange != nullptr);
  // The four array fields exist only while the entity has an arrangement, which is why
  // OnArrayChange rebuilds the page.
  if (arrange == nullptr) return;
  const ArrangeCfg c = CfgOf(arrange);
  m.AddStringValue(kPage, "Column", Text(kLabelColumns).c_str(), Count(c.columns).c_str());
  m.AddStringValue(kPage, "Row", Text(kLabelRows).c_str(), Count(c.rows).c_str());
  m.AddStringValue(kPage, "RowOffset", Text(kLabelRowOffset).c_str(), Fixed(c.xSpacing).c_str());
  m.AddStringValue(kPage, "ColumnOffset", Text(kLabelColumnOffset).c_str(),
                   Fixed(c.ySpacing).c_str());
}

// Clears the page before filling it, so that fields which no longer apply disappear. The manager
// must be set; OnDataChange tests it before any path that leads here.
void CKVGCodePropertyPage::Rebuild() {
  manager_->DeleteAllAttrib(kPage);
  UpdateData(false);
}

// Type 0 carries an edited key and value. Type 3 rewrites just the two position fields from the
// entity's present box, leaving the rest of the page alone, and other types rebuild everything.
// The page name is ignored, as the keys alone tell the fields apart.
void CKVGCodePropertyPage::OnDataChange(long type, const char*, const char* key,
                                        const char* value) {
  if (manager_ == nullptr) return;
  if (type == 3) {
    Owned<IKVBound> box(entity_->GetBound());
    if (!box) return;
    const KVGePoint base = BasePointOf(box.get());
    manager_->SetAttribValue(kPage, "xPosition", Fixed(base.x).c_str());
    manager_->SetAttribValue(kPage, "yPosition", Fixed(base.y).c_str());
    return;
  }
  if (type != 0) {
    Rebuild();
    return;
  }
  if (key == nullptr) return;
  // The handlers compare and parse the text without a null test of their own.
  if (value == nullptr) value = "";
  struct KeyRow {
    const char* key;
    void (CKVGCodePropertyPage::*handle)(const char* key, const char* value, bool flag);
    bool flag;
  };
  // Fields that come in pairs share a handler, and the flag says which of the two was edited: x
  // rather than y, width rather than height, column rather than row. A key found neither here nor
  // in the comparisons below is ignored.
  static const KeyRow kRows[] = {
      {"xPosition", &CKVGCodePropertyPage::OnPositionChange, true},
      {"yPosition", &CKVGCodePropertyPage::OnPositionChange, false},
      {"width", &CKVGCodePropertyPage::OnSizeChange, true},
      {"height", &CKVGCodePropertyPage::OnSizeChange, false},
      {"Column", &CKVGCodePropertyPage::OnArrangeCountChange, true},
      {"Row", &CKVGCodePropertyPage::OnArrangeCountChange, false},
      {"ColumnOffset", &CKVGCodePropertyPage::OnArrangeSpacingChange, true},
      {"RowOffset", &CKVGCodePropertyPage::OnArrangeSpacingChange, false},
  };
  if (std::strcmp(key, "BasePointPosition") == 0) return OnBasePointChange(value);
  if (std::strcmp(key, "lockscale") == 0) {
    // The lock changes nothing in the entity now; it takes effect at the next size edit.
    lockScale_ = KV::_atoi(value) != 0;
    return;
  }
  if (std::strcmp(key, "IsArray") == 0) return OnArrayChange(value);
  for (const KeyRow& row : kRows)
    if (std::strcmp(key, row.key) == 0) return (this->*row.handle)(key, value, row.flag);
}

void CKVGCodePropertyPage::OnBasePointChange(const char* value) {
  // The value is compared in the system code page, the form in which Fill handed the labels out. A
  // match at index 2 gives code 3, kCentre; a text that matches no label keeps the old base point.
  // The rebuild then shows the position of the chosen point.
  for (int i = 0; i < 5; ++i)
    if (Text(kBasePointLabels[i]) == value) basePoint_ = static_cast<BasePoint>(i + 1);
  Rebuild();
}

// Turns the typed absolute coordinate into a relative move: with the base point at x = 10 and 12
// typed, the entity moves by (2, 0). The field takes the typed text even when no move follows.
void CKVGCodePropertyPage::OnPositionChange(const char* key, const char* value, bool alongX) {
  const double wanted = KV::_atof(value);
  manager_->SetAttribValue(kPage, key, value);
  Owned<IKVBound> box(entity_->GetBound());
  if (!box) return;
  const KVGePoint base = BasePointOf(box.get());
  const double delta = wanted - (alongX ? base.x : base.y);
  const long id = EntityId();
  // An entity without an id is not moved at all. A positive id also proves that document_ is set,
  // which RecordMove relies on.
  if (std::fabs(delta) <= kNoChange || id <= 0) return;
  const double dx = alongX ? delta : 0.0;
  const double dy = alongX ? 0.0 : delta;
  entity_->Move(dx, dy);
  RecordMove(id, dx, dy);
  FireChange(id, IKVDocument::KVDOCELEMENTMOVE);
  Refresh();
}

// Scales the entity about the chosen base point, so that point stays where it is while the box
// grows or shrinks around it.
void CKVGCodePropertyPage::OnSizeChange(const char* key, const char* value, bool width) {
  Owned<IKVBound> box(entity_->GetBound());
  if (!box) return;
  const double size = width ? box->GetWidth() : box->GetHeight();
  const KVGePoint base = BasePointOf(box.get());
  // A size of zero cannot be scaled to another: the edit is refused.
  if (size == 0.0) {
    manager_->SetAttribValue(kPage, key, Fixed(size).c_str());
    return;
  }
  double wanted = KV::_atof(value);
  // The test uses the absolute value, so a negative size passes and yields a negative factor.
  if (std::fabs(wanted) < kSmallestSize) wanted = 1.0;
  const bool typedAsNumber = width == lockScale_;
  manager_->SetAttribValue(kPage, key, typedAsNumber ? Fixed(wanted).c_str() : value);
  if (std::fabs(wanted - size) < kNoChange) return;
  const double factor = wanted / size;
  // With the lock on, both axes take the factor: a 10 by 4 box given width 20 becomes 20 by 8.
  // With it off, the other axis keeps 1.0 and the box becomes 20 by 4.
  const double sx = lockScale_ || width ? factor : 1.0;
  const double sy = lockScale_ || !width ? factor : 1.0;
  entity_->Scale(base, sx, sy);
  const long id = EntityId();
  // Unlike a move, the scaling has been applied even without an id; only the undo step and the
  // event depend on one.
  if (id > 0) {
    RecordScale(id, base, sx, sy);
    FireChange(id, IKVDocument::KVDOCELEMENTMODIFY);
  }
  Refresh();
}

void CKVGCodePropertyPage::OnArrayChange(const char* value) {
  const bool wanted = KV::_atoi(value) != 0;
  // Asking for the state the entity already has must not touch its arrangement or announce a
  // change.
  if (wanted == (entity_->GetArrange() != nullptr)) return;
  entity_->GetImpl()->SetHasArrange(wanted);
  Rebuild();
  // The rebuild deleted every attribute, the edited check box among them, so it is made the active
  // one again.
  manager_->SetActiveAttrib(kPage, "IsArray");
  FireChange(EntityId(), IKVDocument::KVDOCELEMENTMODIFY);
  Refresh();
}

void CKVGCodePropertyPage::OnArrangeCountChange(const char* key, const char* value,
                                                bool columns) {
  IKVArrange* arrange = entity_->GetArrange();
  if (arrange == nullptr) return;
  ArrangeCfg c = CfgOf(arrange);
  long n = KV::_atoi(value);
  // This comparison comes before the lower limit on purpose of the display: typing 0 while the
  // count is 1 passes it, becomes 1 and is written back to the field. With the limit first, the
  // method would return early and leave the 0 showing.
  if (n == (columns ? c.columns : c.rows)) return;
  if (n < 1) n = 1;
  manager_->SetAttribValue(kPage, key, Count(n).c_str());
  (columns ? c.columns : c.rows) = n;
  Put(arrange, c);
  FireChange(EntityId(), IKVDocument::KVDOCELEMENTMODIFY);
  Refresh();
}

void CKVGCodePropertyPage::OnArrangeSpacingChange(const char* key, const char* value,
                                                  bool columns) {
  IKVArrange* arrange = entity_->GetArrange();
  if (arrange == nullptr) return;
  const double v = KV::_atof(value);
  manager_->SetAttribValue(kPage, key, Fixed(v).c_str());
  // Put sets all four values together, so the present ones are read first and one is replaced. The
  // ColumnOffset key changes the y spacing and RowOffset the x spacing; zero and negative numbers
  // are accepted.
  ArrangeCfg c = CfgOf(arrange);
  (columns ? c.ySpacing : c.xSpacing) = v;
  Put(arrange, c);
  FireChange(EntityId(), IKVDocument::KVDOCELEMENTMODIFY);
  Refresh();
}

// Looks the id up afresh at each call instead of keeping it. A missing document, database or shape
// table gives 0, so a positive result guarantees a document.
long CKVGCodePropertyPage::EntityId() const {
  if (document_ == nullptr || document_->GetDatabase() == nullptr) return 0;
  IKVShapeTable* shapes = document_->GetDatabase()->GetShapeTable();
  return shapes ? shapes->FindId(entity_) : 0;
}

// Needs a document, which the caller has proved by a positive id. Without a stack, or when the
// stack reports no undo support, the move stands but no operation is made for it.
void CKVGCodePropertyPage::RecordMove(long id, double dx, double dy) {
  IKVUndoRedoStack* stack = document_->GetUndoRedoStack();
  if (stack == nullptr || !stack->GetIsSupportUndoRedo()) return;
  auto* op = new IKVMoveOperation();
  op->InitOperation(document_);
  op->SetOffsetValue(dx, dy);
  op->SetRefObjects(&id, 1);
  op->Do();
}

void CKVGCodePropertyPage::RecordScale(long id, const KVGePoint& base, double sx, double sy) {
  IKVUndoRedoStack* stack = document_->GetUndoRedoStack();
  if (stack == nullptr || !stack->GetIsSupportUndoRedo()) return;
  auto* op = new IKVScaleOperation();
  op->InitOperation(document_);
  // The base point goes in with the factors because a scaling can be reversed only about the same
  // point: a factor of 2 is undone by 0.5 there.
  op->SetScaleInformation(base, sx, sy);
  op->SetRefObjects(&id, 1);
  op->Do();
}

// The type travels as an int, which keeps the enum nested in IKVDocument out of the class
// declaration, and is cast back here.
void CKVGCodePropertyPage::FireChange(long id, int type) {
  if (document_ == nullptr) return;
  document_->FireElementEvent(&id, 1, static_cast<IKVDocument::DocEventType>(type), 0);
}

void CKVGCodePropertyPage::Refresh() {
  // A page may have no document, and a document no view; the entity's change stands in either
  // case.
  if (document_ != nullptr && document_->GetView() != nullptr) document_->GetView()->Refresh();
}
