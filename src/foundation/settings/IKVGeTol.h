#pragma once
// Geometry-wide tolerances: the closedness tolerance and the two
// path-splitting settings of section "BuildNCData", read when the library
// is loaded.
#include <cstdint>

#include "platform/KVExport.h"

class KV_API IKVGeTol {
 public:
  IKVGeTol() {}
  IKVGeTol(const IKVGeTol&) {}
  IKVGeTol& operator=(const IKVGeTol&) { return *this; }

  static double g_fClosedTol;
  static double g_fSplitLength;
  static int16_t g_nSplitType;
};
