#pragma once
// What every G-code element implementation shares: the group type and the
// pieces of the records (the group byte, the reserved tail), with one writer
// and one reader for the elements whose fields are plain values.
#include <cstdint>
#include <tuple>
#include <utility>

#include "database/gcode/IKVGeGCode.h"
#include "foundation/stream/KVStreamIO.h"

namespace KV::db {

class CKVGCodeElementCore {
 public:
  KVGEGCODEGROUPTYPE GetGroupType() const { return group_; }
  void SetGroupType(KVGEGCODEGROUPTYPE group) { group_ = group; }

  // The group type's low byte.
  bool WriteGroup(IKVStream* stream) const;
  // The byte widened with its sign.
  static bool ReadGroup(IKVStream* stream, KVGEGCODEGROUPTYPE& group);
  // The reserved tail: i32 4 and four f64 0.0.
  static bool WriteTail(IKVStream* stream);
  // Reads the count and skips that many doubles (the count checked first).
  static bool ReadTail(IKVStream* stream);

  // Group byte, the fields in order, tail.
  template <class... Fields>
  bool WriteRecord(IKVStream* stream, const Fields&... fields) const {
    return WriteGroup(stream) && (KV::Put(stream, fields) && ...) && WriteTail(stream);
  }
  // The same record; the element changes only when all of it was read.
  template <class... Fields>
  bool ReadRecord(IKVStream* stream, Fields&... fields) {
    KVGEGCODEGROUPTYPE group = KVGCODEGROUPNONE;
    std::tuple<Fields...> read;
    const bool ok = ReadGroup(stream, group) &&
                    std::apply([stream](auto&... f) { return (KV::Get(stream, f) && ...); }, read) &&
                    ReadTail(stream);
    if (!ok) return false;
    group_ = group;
    std::tie(fields...) = read;
    return true;
  }

 protected:
  CKVGCodeElementCore() = default;
  ~CKVGCodeElementCore() = default;

  KVGEGCODEGROUPTYPE group_ = KVGCODEGROUPNONE;
};

}  // namespace KV::db
