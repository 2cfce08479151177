/*
 * Holds two 16-bit values that are set and fetched as a pair, so a caller that changes one has to
 * pass the other again.
 */
#include "database/gcode/IKVGCodeOutputIO.h"

#include "database/gcode/CKVGCodeElementCore.h"

// Record: group byte, i16 first, i16 second, tail.
class CKVGCodeOutputIO : public KV::db::CKVGCodeElementCore {
 public:
  void CopyFrom(const CKVGCodeOutputIO& other) { *this = other; }
  // The order first, second must stay the same in Write and Read, or a stored pair comes back
  // exchanged.
  bool Write(IKVStream* s) const { return WriteRecord(s, first_, second_); }
  bool Read(IKVStream* s) { return ReadRecord(s, first_, second_); }

  int16_t first_ = 0;
  int16_t second_ = 0;
};

IKVGCodeOutputIO::IKVGCodeOutputIO() : impl_(std::make_unique<CKVGCodeOutputIO>()) {}
IKVGCodeOutputIO::~IKVGCodeOutputIO() = default;

KV_GEGCODE_DEFINE(IKVGCodeOutputIO, KVGCODEOUTPUTIO);

void IKVGCodeOutputIO::SetOutIO(short first, short second) {
  impl_->first_ = first;
  impl_->second_ = second;
}

void IKVGCodeOutputIO::GetOutIO(short& first, short& second) {
  first = impl_->first_;
  second = impl_->second_;
}
