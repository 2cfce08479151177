#pragma once
// One region of the table region manager: index, box, curve length and the
// ids of the region's entities. Copies own their id list.
#include <cstdint>

#include "foundation/lists/IKVSetLong.h"
#include "platform/KVExport.h"

struct KV_API KVRegionData {
  int16_t index = 0;
  double minX = 0.0;
  double maxX = 0.0;
  double minY = 0.0;
  double maxY = 0.0;
  double length = 0.0;
  IKVSetLong ids;

  KVRegionData() = default;
  KVRegionData(const KVRegionData& other)
      : index(other.index),
        minX(other.minX),
        maxX(other.maxX),
        minY(other.minY),
        maxY(other.maxY),
        length(other.length) {
    ids.Clonefrom(&other.ids);
  }
  KVRegionData& operator=(const KVRegionData& other) {
    if (&other == this) return *this;
    index = other.index;
    minX = other.minX;
    maxX = other.maxX;
    minY = other.minY;
    maxY = other.maxY;
    length = other.length;
    ids.Clonefrom(&other.ids);
    return *this;
  }
};
