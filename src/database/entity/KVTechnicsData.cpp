/*
 * Works out where the entry and direction marks sit on a curve, and keeps an owning list of tagged
 * geometries with its copy and record code. Copying and reading both build a separate vector first
 * and move it into entries_ at the end, so a read that fails halfway leaves the old list in place.
 */
#include "database/entity/KVTechnicsData.h"

#include <cmath>
#include <limits>

#include "database/entity/KVDbGeometryRecord.h"
#include "foundation/stream/KVStreamIO.h"

namespace KV::db {

namespace {
constexpr double kWholeParamTol = 1e-5;
// Tag, type byte and at least one byte of record per tagged entry.
constexpr size_t kMinTaggedEntryBytes = 4;
}  // namespace

TechnicsParams EntryAndArrow(bool closed, bool forward, double p, double total, double step) {
  const double n = std::trunc(p);
  if (!closed) return forward ? TechnicsParams{0.0, 0.5} : TechnicsParams{total, total - 0.5};
  if (forward) {
    // Starting at the end of a closed curve is starting at 0, so the marks are those of parameter
    // 0.
    if (std::fabs(p - total) < kWholeParamTol) return {0.0, 0.5};
    // With p = 2.3 and step = 1 the next whole parameter is trunc(3.3) = 3, and the arrow stands
    // at 2.65.
    return {p, (p + std::trunc(p + step)) / 2.0};
  }
  if (std::fabs(p) < kWholeParamTol) return {0.0, total - 0.5};
  // A whole p needs the parameter before it: p = 3 gives 2.5, where the last formula would put the
  // arrow on the entry point. For p = 2.3 that formula gives 2.15.
  if (p - n < kWholeParamTol) return {p, (p + n - 1.0) / 2.0};
  return {p, (p + n) / 2.0};
}

void TaggedGeometryList::Add(short tag, IKVGeEntity* geometry) {
  if (geometry != nullptr) entries_.push_back({tag, Owned<IKVGeEntity>(geometry)});
}

void TaggedGeometryList::InsertAt(long index, short tag, IKVGeEntity* geometry) {
  if (geometry == nullptr) return;
  if (index < 0) index = 0;
  if (static_cast<size_t>(index) >= entries_.size()) {
    Add(tag, geometry);
    return;
  }
  entries_.insert(entries_.begin() + index, Entry{tag, Owned<IKVGeEntity>(geometry)});
}

void TaggedGeometryList::SetAt(long index, short tag, IKVGeEntity* geometry) {
  if (!InList(index) || geometry == nullptr) return;
  Entry& e = entries_[static_cast<size_t>(index)];
  e.tag = tag;
  // Resetting to the pointer already held would destroy the geometry being kept, so then only the
  // tag changes.
  if (e.geometry.get() != geometry) e.geometry.reset(geometry);
}

void TaggedGeometryList::RemoveAt(long index) {
  if (InList(index)) entries_.erase(entries_.begin() + index);
}

bool TaggedGeometryList::GetAt(long index, short& tag, IKVGeEntity** geometry) const {
  tag = 0;
  if (geometry) *geometry = nullptr;
  if (!InList(index)) return false;
  const Entry& e = entries_[static_cast<size_t>(index)];
  tag = e.tag;
  if (geometry) *geometry = e.geometry.get();
  return true;
}

void TaggedGeometryList::CopyFrom(const TaggedGeometryList& other) {
  if (&other == this) return;
  std::vector<Entry> copies;
  copies.reserve(other.entries_.size());
  for (const Entry& e : other.entries_) {
    // A geometry whose Clone gives null is left out, so the copy can be shorter than the source.
    if (IKVGeEntity* copy = e.geometry->Clone()) copies.push_back({e.tag, Owned<IKVGeEntity>(copy)});
  }
  entries_ = std::move(copies);
}

bool TaggedGeometryList::Write(IKVStream* stream) const {
  if (entries_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  if (!KV::Put(stream, static_cast<int32_t>(entries_.size()))) return false;
  for (const Entry& e : entries_) {
    if (!KV::Put(stream, e.tag) || !WriteTypedGeometry(stream, e.geometry.get())) return false;
  }
  return true;
}

bool TaggedGeometryList::Read(IKVStream* stream) {
  int32_t n = 0;
  if (!KV::GetCount(stream, n, kMinTaggedEntryBytes)) return false;
  std::vector<Entry> read;
  for (int32_t i = 0; i < n; ++i) {
    Entry e;
    if (!KV::Get(stream, e.tag)) return false;
    e.geometry = ReadTypedGeometry(stream);
    if (!e.geometry) return false;
    read.push_back(std::move(e));
  }
  entries_ = std::move(read);
  return true;
}

}  // namespace KV::db
