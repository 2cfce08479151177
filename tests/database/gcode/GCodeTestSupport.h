#pragma once
// Helpers of the G-code tests: records of elements, sets and functions as
// bytes, and reading them back into fresh objects.
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/DbTestSupport.h"
#include "database/gcode/IKVGeGCode.h"

namespace gctest {

template <class T>
using Owned = KV::db::Owned<T>;

// Anything with Write(IKVStream*).
template <class Record>
std::vector<uint8_t> RecordOf(Record* record) {
  return kvtest::WriteBytes([record](IKVStream* s) { EXPECT_TRUE(record->Write(s)); });
}

// Reads bytes into record; true when the read succeeded and used every byte.
template <class Record>
bool ReadInto(Record* record, const std::vector<uint8_t>& bytes) {
  return kvtest::ReadBytes(bytes,
                           [record](IKVStream* s) { return record->Read(s) && s->GetRemaining() == 0; });
}

// How many proper prefixes of bytes a fresh Record reads (every one must fail).
template <class Record>
size_t TruncationsThatRead(const std::vector<uint8_t>& bytes) {
  return kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
    Record fresh;
    return fresh.Read(s);
  });
}

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The reserved tail of an element record: i32 4 and four zero doubles.
inline std::string TailHex() {
  std::string out = "04 00 00 00";
  for (int i = 0; i < 32; ++i) out += " 00";
  return out;
}

}  // namespace gctest
