/*
 * Writes and reads the group byte and the tail that enclose the fields of an element record.
 */
#include "database/gcode/CKVGCodeElementCore.h"

#include <vector>

namespace KV::db {

namespace {
constexpr int32_t kTailCount = 4;
}  // namespace

bool CKVGCodeElementCore::WriteGroup(IKVStream* stream) const {
  return KV::Put(stream, static_cast<uint8_t>(static_cast<uint32_t>(group_) & 0xFFu));
}

bool CKVGCodeElementCore::ReadGroup(IKVStream* stream, KVGEGCODEGROUPTYPE& group) {
  int8_t low = 0;
  if (!KV::Get(stream, low)) return false;
  // The signed byte restores negative groups: -1 is written as 0xFF and reads back as -1. Values
  // from -128 to 127 survive the trip.
  group = static_cast<KVGEGCODEGROUPTYPE>(static_cast<int32_t>(low));
  return true;
}

bool CKVGCodeElementCore::WriteTail(IKVStream* stream) {
  if (!KV::Put(stream, kTailCount)) return false;
  for (int32_t i = 0; i < kTailCount; ++i)
    if (!KV::Put(stream, 0.0)) return false;
  return true;
}

bool CKVGCodeElementCore::ReadTail(IKVStream* stream) {
  int32_t n = 0;
  std::vector<double> skipped;
  // The count comes from the stream, so a tail need not hold four values.
  return KV::Get(stream, n) && KV::GetArray(stream, skipped, n);
}

}  // namespace KV::db
