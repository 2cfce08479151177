#pragma once
// The display's table of geometry types: one row per geometry type code with
// the display call that draws it, so that every display back end draws a
// geometry object through its own draw operations. A new geometry type that
// is drawn adds its row here.
#include "geometry/core/IKVGeEntity.h"

class IKVDisplay;

namespace KV::disp {

struct KVGeDrawRow {
  IKVGeEntity::KVGEOTYPE code;
  void (*draw)(IKVDisplay* display, IKVGeEntity* geometry, double dx, double dy, double dz);
};

// The row of a code; null for a code the displays do not draw.
const KVGeDrawRow* FindDrawRow(IKVGeEntity::KVGEOTYPE code);

// Draws geometry displaced by (dx, dy, dz) through the row of its code;
// nothing for null or a code without a row.
void DrawGeometry(IKVDisplay* display, IKVGeEntity* geometry, double dx, double dy, double dz);

}  // namespace KV::disp
