#pragma once
#include <functional>
#include <vector>

#include "database/base/KVDbBase.h"
#include "database/gcode/IKVGeGCode.h"
#include "database/gcode/IKVGeGFun.h"

class IKVStream;

class CKVGeGCodeSet {
 public:
  CKVGeGCodeSet() = default;
  CKVGeGCodeSet(const CKVGeGCodeSet&) = delete;
  CKVGeGCodeSet& operator=(const CKVGeGCodeSet&) = delete;
  ~CKVGeGCodeSet() { Clear(); }

  // Releases the elements, then the functions, each from the last to the first.
  void Clear();

  // i32 count, per element u16 type and its record; i32 count, per function
  // its id's low 16 bits (u16) and its record.
  bool Write(IKVStream* stream) const;
  // Reads a set record and appends what it holds. A function record may end
  // with an execution tool's status or not; rest reads whatever follows the
  // set's record, and the form is taken with which rest reads.
  bool ReadThen(IKVStream* stream, const std::function<bool()>& rest);

  // Replaces the content by copies: every element of a class, every function
  // of its own class with its id and status.
  void CopyFrom(const CKVGeGCodeSet& other);
  // Takes over other's elements and functions, appended.
  void Append(CKVGeGCodeSet&& other);

  std::vector<KV::db::Owned<IKVGeGCode>> elements;
  std::vector<KV::db::Owned<IKVGeGFun>> functions;
};
