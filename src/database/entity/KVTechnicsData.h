#pragma once
// The machining data the curve entities (2D and 3D) share: the list of tagged
// technics geometries and the parameters of the entry and direction marks.
#include <cstdint>
#include <vector>

#include "database/base/KVDbBase.h"
#include "geometry/core/IKVGeEntity.h"

class IKVStream;

namespace KV::db {

// The entry point and the direction arrow halfway to the next whole parameter
// of a curve whose total parameter is total, p the stored import parameter;
// going forwards on a closed curve the next whole parameter is the integer
// part of p + step.
struct TechnicsParams {
  double entry = 0.0;
  double arrow = 0.0;
};
TechnicsParams EntryAndArrow(bool closed, bool forward, double p, double total, double step);

// Owned geometries with a 16-bit tag each, in list order. Null geometries are
// ignored; bad indexes change nothing.
class TaggedGeometryList {
 public:
  struct Entry {
    int16_t tag = 0;
    Owned<IKVGeEntity> geometry;
  };

  void Add(short tag, IKVGeEntity* geometry);
  // A negative index counts as 0; one at or past the end appends.
  void InsertAt(long index, short tag, IKVGeEntity* geometry);
  void SetAt(long index, short tag, IKVGeEntity* geometry);
  void RemoveAt(long index);
  void Clear() { entries_.clear(); }
  // Tag 0 and null first; the entry (the geometry itself) for a valid index.
  bool GetAt(long index, short& tag, IKVGeEntity** geometry) const;
  long GetCount() const { return static_cast<long>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  const std::vector<Entry>& Entries() const { return entries_; }

  // Clones of other's geometries, tags kept.
  void CopyFrom(const TaggedGeometryList& other);
  // i32 count, then per entry the tag (i16) and the typed geometry.
  bool Write(IKVStream* stream) const;
  // Replaces the list; false (list unchanged) when the record is short or a
  // geometry type has no class.
  bool Read(IKVStream* stream);

 private:
  bool InList(long index) const {
    return index >= 0 && static_cast<size_t>(index) < entries_.size();
  }
  std::vector<Entry> entries_;
};

}  // namespace KV::db
