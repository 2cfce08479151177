/*
 * Works out the offset of each copy in an arrangement, steps through the copies and stores them in
 * a stream. The grid setters only record parameters; Rebuild turns these into table_ at the start
 * of StartRegion, GetReginNumber and GetArrangeDataBound. GetRegion, GetRegionEx, SetRegionEx,
 * NextRegion and Write use the table as last built, so a changed grid shows there only after one
 * of those calls. With custom_ set the table is the caller's own list and Rebuild leaves it alone.
 * CellOf and GalRegionIndex are inverse mappings between walk index and grid cell and must change
 * together.
 */
#include "database/arrange/CKVArrange.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "database/base/KVDbBase.h"
#include "foundation/stream/CKVStream.h"
#include "foundation/stream/KVStreamIO.h"

namespace {

// From this stream version on, a record goes on after the box with the spacing mode, the custom
// flag and the table.
constexpr int16_t kVersionWithCopies = 1002;
constexpr int16_t kSpacingAlone = 1;
// The two direction codes run opposite ways: 0 negates x, but 1 negates y. Any other value leaves
// the offset's sign alone.
constexpr int16_t kXDirectionLeft = 0;
constexpr int16_t kYDirectionDown = 1;
// dx and dy of one stored copy; its turn flag and value.
constexpr size_t kCopyOffsetBytes = 16;
constexpr size_t kCopyExtraBytes = 6;

std::vector<uint8_t> OffsetBlock(const std::vector<KVArrangeCopy>& table) {
  std::vector<uint8_t> bytes(table.size() * kCopyOffsetBytes);
  uint8_t* at = bytes.data();
  for (const KVArrangeCopy& copy : table) {
    std::memcpy(at, &copy.dx, 8);
    std::memcpy(at + 8, &copy.dy, 8);
    at += kCopyOffsetBytes;
  }
  return bytes;
}

// Field by field, because KVArrangeCopy has padding that must not reach the record: three copies
// give exactly 18 bytes.
std::vector<uint8_t> ExtraBlock(const std::vector<KVArrangeCopy>& table) {
  std::vector<uint8_t> bytes(table.size() * kCopyExtraBytes);
  uint8_t* at = bytes.data();
  for (const KVArrangeCopy& copy : table) {
    std::memcpy(at, &copy.flag, 2);
    std::memcpy(at + 2, &copy.value, 4);
    at += kCopyExtraBytes;
  }
  return bytes;
}

// Copies with the offsets of the block, flags and values 0.
std::vector<KVArrangeCopy> TableOf(const std::vector<uint8_t>& offsets) {
  std::vector<KVArrangeCopy> table(offsets.size() / kCopyOffsetBytes);
  const uint8_t* at = offsets.data();
  for (KVArrangeCopy& copy : table) {
    std::memcpy(&copy.dx, at, 8);
    std::memcpy(&copy.dy, at + 8, 8);
    at += kCopyOffsetBytes;
  }
  return table;
}

// Needs at least 6 bytes in extras for each entry of the table; Read fetches exactly that many.
void SetExtras(std::vector<KVArrangeCopy>& table, const std::vector<uint8_t>& extras) {
  const uint8_t* at = extras.data();
  for (KVArrangeCopy& copy : table) {
    std::memcpy(&copy.flag, at, 2);
    std::memcpy(&copy.value, at + 2, 4);
    at += kCopyExtraBytes;
  }
}

}  // namespace

// Disabling loses the grid settings for good; enabling again does not bring them back. The order,
// the box, the spacing mode and a custom table are kept.
void CKVArrange::SetIsEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) return;
  rows_ = 1;
  columns_ = 1;
  xSpacing_ = 0.0;
  ySpacing_ = 0.0;
  oddColumnYShift_ = 0.0;
  oddRowXShift_ = 0.0;
}

void CKVArrange::SetOrginDataBound(double xmin, double ymin, double xmax, double ymax) {
  boxXMin_ = xmin;
  boxYMin_ = ymin;
  boxXMax_ = xmax;
  boxYMax_ = ymax;
}

// The parameters are not paired by axis: xSpacing follows rows but separates columns, and ySpacing
// separates rows.
void CKVArrange::SetArrangeCfg(long rows, double xSpacing, long columns, double ySpacing) {
  rows_ = KV::db::ClampToInt32(rows);
  xSpacing_ = xSpacing;
  columns_ = KV::db::ClampToInt32(columns);
  ySpacing_ = ySpacing;
}

// Grid counts come back as stored, so a count of 0 reads as 0 although it is walked as 1.
void CKVArrange::GetArrangeCfg(long& rows, double& xSpacing, long& columns,
                               double& ySpacing) const {
  rows = custom_ ? 1 : rows_;
  columns = custom_ ? static_cast<long>(table_.size()) : columns_;
  xSpacing = xSpacing_;
  ySpacing = ySpacing_;
}

void CKVArrange::SetArrangeCfgEx(double oddColumnYShift, double oddRowXShift) {
  oddColumnYShift_ = oddColumnYShift;
  oddRowXShift_ = oddRowXShift;
}

void CKVArrange::GetArrangeCfgEx(double& oddColumnYShift, double& oddRowXShift) const {
  oddColumnYShift = oddColumnYShift_;
  oddRowXShift = oddRowXShift_;
}

void CKVArrange::SetArrangeOrder(short traversal, short xDirection, short yDirection) {
  traversal_ = traversal;
  xDirection_ = xDirection;
  yDirection_ = yDirection;
}

void CKVArrange::GetArrangeOrder(short& traversal, short& xDirection, short& yDirection) const {
  traversal = traversal_;
  xDirection = xDirection_;
  yDirection = yDirection_;
}

// The offset lasts only while custom_ is set; in grid mode the next Rebuild replaces it.
void CKVArrange::AddOffsetArray(double dx, double dy) {
  KVArrangeCopy copy;
  copy.dx = dx;
  copy.dy = dy;
  table_.push_back(copy);
}

// The serpentine walk: row by row (traversal 0) turns at each end of a row,
// column by column at each end of a column.
void CKVArrange::CellOf(long index, long& row, long& column) const {
  // The walk counts are at least 1, so the divisions below cannot divide by zero. With 2 rows, 3
  // columns and traversal 0, index 3 gives row 1 and k 0, hence column 2, right beside index 2.
  const long rows = WalkRows();
  const long columns = WalkColumns();
  if (traversal_ == 0) {
    row = index / columns;
    const long k = index % columns;
    column = row % 2 == 0 ? k : columns - 1 - k;
  } else {
    column = index / rows;
    const long k = index % rows;
    row = column % 2 == 0 ? k : rows - 1 - k;
  }
}

void CKVArrange::Rebuild() {
  if (custom_) return;
  // The old table is kept aside because flags and values exist nowhere else. They are carried over
  // by walk index, not by cell, so after a change of order or column count they may belong to
  // another cell.
  std::vector<KVArrangeCopy> old = std::move(table_);
  table_.clear();
  // The pitch is the distance between the same edge of neighbouring copies. A box 10 wide with
  // spacing 2 gives 12, or just 2 when the mode is spacing alone.
  const double px = spacingMode_ == kSpacingAlone ? xSpacing_ : (boxXMax_ - boxXMin_) + xSpacing_;
  const double py = spacingMode_ == kSpacingAlone ? ySpacing_ : (boxYMax_ - boxYMin_) + ySpacing_;
  const long count = std::min(WalkRows() * WalkColumns(), kMaxCopies);
  table_.reserve(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    long r = 0;
    long c = 0;
    CellOf(i, r, c);
    KVArrangeCopy copy;
    // The shift is added before the sign is turned, so it is mirrored with the grid: pitch 12,
    // column 1 and an odd-row shift of 3 give 15, or -15 with x direction 0.
    copy.dx = px * static_cast<double>(c) + (r % 2 != 0 ? oddRowXShift_ : 0.0);
    if (xDirection_ == kXDirectionLeft) copy.dx = -copy.dx;
    copy.dy = py * static_cast<double>(r) + (c % 2 != 0 ? oddColumnYShift_ : 0.0);
    if (yDirection_ == kYDirectionDown) copy.dy = -copy.dy;
    // Copies beyond the old table's length keep flag 0 and value 0.
    if (static_cast<size_t>(i) < old.size()) {
      copy.flag = old[static_cast<size_t>(i)].flag;
      copy.value = old[static_cast<size_t>(i)].value;
    }
    table_.push_back(copy);
  }
}

// The box is taken as the place of the first copy, so the other copies count relative to it.
// Custom offsets of 5 and 8 in x widen the box by 3, not 8. An empty custom table returns the box
// unchanged.
bool CKVArrange::GetArrangeDataBound(double& xmin, double& ymin, double& xmax, double& ymax) {
  Rebuild();
  double loX = 0.0, hiX = 0.0, loY = 0.0, hiY = 0.0;
  for (size_t i = 1; i < table_.size(); ++i) {
    const double dx = table_[i].dx - table_[0].dx;
    const double dy = table_[i].dy - table_[0].dy;
    loX = std::min(loX, dx);
    hiX = std::max(hiX, dx);
    loY = std::min(loY, dy);
    hiY = std::max(hiY, dy);
  }
  xmin = boxXMin_ + loX;
  ymin = boxYMin_ + loY;
  xmax = boxXMax_ + hiX;
  ymax = boxYMax_ + hiY;
  return true;
}

bool CKVArrange::StartRegion(double& dx, double& dy) {
  Rebuild();
  // Only a custom list can be empty here, since a grid has at least one copy.
  if (table_.empty()) return false;
  cursor_ = 0;
  dx = table_[0].dx;
  dy = table_[0].dy;
  return true;
}

// Does not rebuild, so the walk stays on one table. At the end the cursor stays on the last copy,
// and further calls return false without touching dx and dy.
bool CKVArrange::NextRegion(double& dx, double& dy) {
  if (!InTable(cursor_ + 1)) return false;
  ++cursor_;
  dx = table_[static_cast<size_t>(cursor_)].dx;
  dy = table_[static_cast<size_t>(cursor_)].dy;
  return true;
}

// Also restarts the walk: a NextRegion after this yields copy 1, not copy 0.
long CKVArrange::GetReginNumber() {
  Rebuild();
  cursor_ = 0;
  return static_cast<long>(table_.size());
}

bool CKVArrange::GetRegion(long i, double& dx, double& dy) const {
  if (!InTable(i)) return false;
  dx = table_[static_cast<size_t>(i)].dx;
  dy = table_[static_cast<size_t>(i)].dy;
  return true;
}

bool CKVArrange::GetRegionEx(long i, short& flag, long& value) const {
  if (!InTable(i)) return false;
  flag = table_[static_cast<size_t>(i)].flag;
  value = table_[static_cast<size_t>(i)].value;
  return true;
}

// The flag and value survive later grid rebuilds as long as the index is still within the new
// count.
bool CKVArrange::SetRegionEx(long i, short flag, long value) {
  if (!InTable(i)) return false;
  table_[static_cast<size_t>(i)].flag = flag;
  table_[static_cast<size_t>(i)].value = KV::db::ClampToInt32(value);
  return true;
}

bool CKVArrange::GalReginRowCol(long index, long& row, long& column) const {
  row = 0;
  column = 0;
  if (custom_) {
    if (!InTable(index)) return false;
    column = index;
    return true;
  }
  // Tested against the grid counts and not the table, so this works before anything has been
  // built.
  if (index < 0 || index >= WalkRows() * WalkColumns()) return false;
  CellOf(index, row, column);
  return true;
}

// Undoes CellOf: in the 2 x 3 grid, row 1 and column 2 give 1 * 3 + (3 - 1 - 2) = 3. Returns -1
// for a cell outside.
long CKVArrange::GalRegionIndex(long row, long column) const {
  if (custom_) return row == 0 && InTable(column) ? column : -1;
  const long rows = WalkRows();
  const long columns = WalkColumns();
  if (row < 0 || row >= rows || column < 0 || column >= columns) return -1;
  if (traversal_ == 0) return row * columns + (row % 2 == 0 ? column : columns - 1 - column);
  return column * rows + (column % 2 == 0 ? row : rows - 1 - row);
}

bool CKVArrange::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  // Nothing is written that reading would refuse; the stream fails, so the
  // record that holds this one fails too.
  if (!GridWithinBound()) {
    stream->GetImpl()->SetError();
    return false;
  }
  // The order of fields is the record format and must match Read. The box goes out as both x
  // limits, then both y limits, unlike the parameters of SetOrginDataBound.
  bool ok = KV::PutBool(stream, enabled_) && KV::Put(stream, rows_) && KV::Put(stream, columns_) &&
            KV::Put(stream, xSpacing_) && KV::Put(stream, ySpacing_) &&
            KV::Put(stream, oddColumnYShift_) && KV::Put(stream, oddRowXShift_) &&
            KV::Put(stream, traversal_) && KV::Put(stream, xDirection_) &&
            KV::Put(stream, yDirection_) && KV::Put(stream, boxXMin_) &&
            KV::Put(stream, boxXMax_) && KV::Put(stream, boxYMin_) && KV::Put(stream, boxYMax_);
  if (!ok || stream->GetVersion() < kVersionWithCopies) return ok;
  if (table_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  const int32_t n = static_cast<int32_t>(table_.size());
  ok = KV::Put(stream, spacingMode_) && KV::PutBool(stream, custom_) && KV::Put(stream, n);
  // Each block of the table in one write: the offsets, then flags and values.
  const std::vector<uint8_t> offsets = OffsetBlock(table_);
  // The 0 byte after the offsets tells Read that flags and values follow; the 1 closes the record.
  const std::vector<uint8_t> extras = ExtraBlock(table_);
  return ok && KV::PutArray(stream, offsets.data(), offsets.size()) &&
         KV::Put<uint8_t>(stream, 0) && KV::PutArray(stream, extras.data(), extras.size()) &&
         KV::Put<uint8_t>(stream, 1);
}

// Read into a copy, so a short or damaged record leaves the arrangement as it was.
bool CKVArrange::Read(IKVStream* stream) {
  if (stream == nullptr) return false;
  CKVArrange next = *this;
  if (!(KV::GetBool(stream, next.enabled_) && KV::Get(stream, next.rows_) &&
        KV::Get(stream, next.columns_) && KV::Get(stream, next.xSpacing_) &&
        KV::Get(stream, next.ySpacing_) && KV::Get(stream, next.oddColumnYShift_) &&
        KV::Get(stream, next.oddRowXShift_) && KV::Get(stream, next.traversal_) &&
        KV::Get(stream, next.xDirection_) && KV::Get(stream, next.yDirection_) &&
        KV::Get(stream, next.boxXMin_) && KV::Get(stream, next.boxXMax_) &&
        KV::Get(stream, next.boxYMin_) && KV::Get(stream, next.boxYMax_)))
    return false;
  // A few bytes must not declare millions of copies to walk and save.
  if (!next.GridWithinBound()) return false;
  if (stream->GetVersion() >= kVersionWithCopies) {
    int32_t n = 0;
    // The count is checked against the bytes that remain before anything is made.
    if (!(KV::Get(stream, next.spacingMode_) && KV::GetBool(stream, next.custom_) &&
          KV::GetCount(stream, n, kCopyOffsetBytes)))
      return false;
    const size_t copies = static_cast<size_t>(n);
    std::vector<uint8_t> block;
    if (!KV::GetBlocks(stream, block, copies * kCopyOffsetBytes)) return false;
    next.table_ = TableOf(block);
    // Any marker other than 0 ends the record here, and the copies keep flag and value 0.
    uint8_t marker = 1;
    if (!KV::Get(stream, marker)) return false;
    if (marker == 0) {
      uint8_t end = 0;
      if (!KV::GetBlocks(stream, block, copies * kCopyExtraBytes) || !KV::Get(stream, end))
        return false;
      SetExtras(next.table_, block);
    }
  }
  // The cursor came along from the old state, so the walk over the new table must start afresh.
  next.cursor_ = 0;
  *this = std::move(next);
  return true;
}
