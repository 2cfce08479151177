#pragma once
// One step of a machine program that a G-code entity carries: a curve to
// follow, a speed, an output, a delay, a wait, settings, a scan pass, a point,
// a rotary polyline or the call of a numbered function. The library stores,
// copies, draws and transforms them; what they mean on a machine is the host's.
#include <cstdint>

#include "platform/KVExport.h"

class IKVStream;

// The element classes' type codes (written to records as u16).
enum KVGEGCODETYPE : int32_t {
  KVGCODEUNCLASSED = 101,  // a type without a class
  KVGCODEOUTPUTIO = 102,
  KVGCODEDELAYTIME = 103,
  KVGCODEWAITFOROVER = 104,
  KVGCODESETTING = 105,
  KVGCODECURVE = 201,
  KVGCODESPEED = 202,
  KVGCODESPEEDCFG = 203,
  KVGCODESCAN = 204,
  KVGCODEPOINT = 205,
  KVGCODEROTPOLYLINE = 206,
  KVGCODERUNFUN = 301,
};

// The host's groups of elements; the library only stores the value, and
// records keep its low byte (read back with its sign).
enum KVGEGCODEGROUPTYPE : int32_t {
  KVGCODEGROUPNONE = 0,
};

class KV_API IKVGeGCode {
 public:
  virtual void Release() = 0;
  virtual KVGEGCODETYPE GetType() = 0;
  virtual KVGEGCODEGROUPTYPE GetGroupType() = 0;
  virtual void SetGroupType(KVGEGCODEGROUPTYPE group) = 0;
  // A new element of the same class holding a deep copy; the caller owns it.
  virtual IKVGeGCode* Clone() = 0;
  // Copies every field of other when it is another element of this class.
  virtual void CloneFrom(IKVGeGCode* other) = 0;
  // The element's record, without the type code (the set writes it).
  virtual bool Write(IKVStream* stream) = 0;
  // False when the record is short or cannot be read to its end.
  virtual bool Read(IKVStream* stream) = 0;

 protected:
  // Elements are ended with Release(), never deleted through the interface.
  virtual ~IKVGeGCode() = default;
};
