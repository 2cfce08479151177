/*
 * Keeps four doubles and a list of scan positions, which go in and out as copies, so no caller
 * holds a pointer into the element. A position is two doubles in memory but an integer and a
 * double in a record: Write converts the list to packed records and Read converts it back, so a
 * fraction in the first value does not survive storing.
 */
#include "database/gcode/IKVGCodeScan.h"

#include <cmath>
#include <limits>

#include "database/gcode/CKVGCodeElementCore.h"

namespace {

#pragma pack(push, 1)
// Packing keeps the struct at the record's 4 + 8 bytes; with a double aligned to 8 it would grow
// to 16. Three positions therefore take 36 bytes in the stream.
struct PositionRecord {
  int32_t first;
  double second;
};
#pragma pack(pop)
static_assert(sizeof(PositionRecord) == 12, "scan position record");

// The first value as the record's integer: truncated towards zero, saturated
// at the 32-bit limits, 0 for a value that is not a number.
int32_t ToRecordInteger(double v) {
  // NaN compares false with both limits and would otherwise reach the cast, which is undefined for
  // it.
  if (std::isnan(v)) return 0;
  // Values beyond the limits must not reach the cast either. 2.9 gives 2, -2.9 gives -2, and 3e9
  // gives 2147483647.
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

}  // namespace

// Record: group byte, f64 speed, height, start, end, i32 n, n times (i32
// first value, f64 second value), tail.
class CKVGCodeScan : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeScan& other) { *this = other; }

  bool Write(IKVStream* s) const {
    // The count is stored as an i32, so a longer list is refused before anything is written.
    if (positions_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
    std::vector<PositionRecord> records;
    records.reserve(positions_.size());
    for (const KVScanPosition& p : positions_) records.push_back({ToRecordInteger(p.first), p.second});
    return WriteGroup(s) && KV::Put(s, speed_) && KV::Put(s, height_) && KV::Put(s, start_) &&
           KV::Put(s, end_) && KV::Put(s, static_cast<int32_t>(records.size())) &&
           KV::PutArray(s, records.data(), records.size()) && WriteTail(s);
  }

  // The positions read are appended to those the element holds.
  bool Read(IKVStream* s) {
    KVGEGCODEGROUPTYPE group = KVGCODEGROUPNONE;
    double values[4] = {};
    int32_t n = 0;
    std::vector<PositionRecord> records;
    // The four doubles are read as one block, in the order Write puts them singly: speed, height,
    // start, end. Members change only after the tail was read, so a failed read leaves the element
    // as it was.
    if (!ReadGroup(s, group) || !KV::Get(s, values) || !KV::Get(s, n) ||
        !KV::GetArray(s, records, n) || !ReadTail(s))
      return false;
    group_ = group;
    speed_ = values[0];
    height_ = values[1];
    start_ = values[2];
    end_ = values[3];
    // An element with 2 positions that reads a record of 3 ends with 5, while its four doubles and
    // group are replaced.
    for (const PositionRecord& r : records) positions_.push_back(KVScanPosition(r.first, r.second));
    return true;
  }

  double speed_ = 20.0;
  double height_ = 0.0;
  double start_ = 0.0;
  double end_ = 0.0;
  std::vector<KVScanPosition> positions_;
};

IKVGCodeScan::IKVGCodeScan() : impl_(std::make_unique<CKVGCodeScan>()) {}
IKVGCodeScan::~IKVGCodeScan() = default;

KV_GEGCODE_DEFINE(IKVGCodeScan, KVGCODESCAN);

long IKVGCodeScan::GetGCodeHasSegNumber() { return static_cast<long>(impl_->positions_.size()); }
void IKVGCodeScan::SetScanSpeed(double speed) { impl_->speed_ = speed; }
void IKVGCodeScan::SetScanHeight(double height) { impl_->height_ = height; }
void IKVGCodeScan::SetScanStartPos(double position) { impl_->start_ = position; }
void IKVGCodeScan::SetScanEndPos(double position) { impl_->end_ = position; }
void IKVGCodeScan::SetScanPositionArray(std::vector<KVScanPosition> positions) {
  // The parameter is already a separate copy, so its storage is taken over instead of being copied
  // again.
  impl_->positions_ = std::move(positions);
}
double IKVGCodeScan::GetScanSpeed() { return impl_->speed_; }
double IKVGCodeScan::GetScanHeight() { return impl_->height_; }
double IKVGCodeScan::GetScanStartPos() { return impl_->start_; }
double IKVGCodeScan::GetScanEndPos() { return impl_->end_; }
bool IKVGCodeScan::GetScanPositionArray(std::vector<KVScanPosition>& positions) {
  positions = impl_->positions_;
  return true;
}
bool IKVGCodeScan::GetNcDescribe(long, std::string&, std::string&) { return true; }
bool IKVGCodeScan::SetNcDescribe(std::string, std::string) { return true; }
