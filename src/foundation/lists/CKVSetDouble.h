/*
 * Declares an indexed list of doubles that can be copied and moved to and from a stream.
 */
#pragma once
#include <vector>

class IKVStream;

class CKVSetDouble {
 public:
  /* GetAt returns this for an index out of range; a stored -999.0 looks the same, so check against
     GetCount first. */
  static constexpr double kBadIndex = -999.0;

  virtual ~CKVSetDouble() = default;

  void Clonefrom(const CKVSetDouble& other);
  long GetCount() const { return static_cast<long>(values_.size()); }

  void Add(double v) { values_.push_back(v); }
  double GetAt(long index) const;
  void RemoveAt(long index);
  void RemoveAll() { values_.clear(); }
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

 private:
  bool IsValid(long index) const { return index >= 0 && index < GetCount(); }

  std::vector<double> values_;
};
