/*
 * Turns a numeric type code into a new element of the matching class by searching a constant table
 * of codes and maker functions. A new element class needs a row here, or its code gives null.
 */
#include "database/gcode/KVGCodeElementTable.h"

#include <new>

#include "database/gcode/IKVGCodeCurve.h"
#include "database/gcode/IKVGCodeDelayTime.h"
#include "database/gcode/IKVGCodeOutputIO.h"
#include "database/gcode/IKVGCodePoint.h"
#include "database/gcode/IKVGCodeRotPolyline.h"
#include "database/gcode/IKVGCodeRunFun.h"
#include "database/gcode/IKVGCodeScan.h"
#include "database/gcode/IKVGCodeSetting.h"
#include "database/gcode/IKVGCodeSpeed.h"
#include "database/gcode/IKVGCodeSpeedCFG.h"
#include "database/gcode/IKVGCodeWaitForOver.h"

namespace {

// Gives every element class a maker of the same signature, so that one function pointer type fits
// all rows.
template <class Element>
IKVGeGCode* Make() {
  return new (std::nothrow) Element();
}

struct ElementRow {
  KVGEGCODETYPE type;
  IKVGeGCode* (*make)();
};

// Type 101 has no class.
constexpr ElementRow kRows[] = {
    {KVGCODEOUTPUTIO, &Make<IKVGCodeOutputIO>},       {KVGCODEDELAYTIME, &Make<IKVGCodeDelayTime>},
    {KVGCODEWAITFOROVER, &Make<IKVGCodeWaitForOver>}, {KVGCODESETTING, &Make<IKVGCodeSetting>},
    {KVGCODECURVE, &Make<IKVGCodeCurve>},             {KVGCODESPEED, &Make<IKVGCodeSpeed>},
    {KVGCODESPEEDCFG, &Make<IKVGCodeSpeedCFG>},       {KVGCODESCAN, &Make<IKVGCodeScan>},
    {KVGCODEPOINT, &Make<IKVGCodePoint>},             {KVGCODEROTPOLYLINE, &Make<IKVGCodeRotPolyline>},
    {KVGCODERUNFUN, &Make<IKVGCodeRunFun>},
};

}  // namespace

namespace KV::db {

// Takes a plain integer, so codes outside the enum may be passed: 102 makes an output element, 101
// and 999 give null. Null also results when memory for the element is lacking.
IKVGeGCode* NewGCodeElement(int32_t type) {
  for (const ElementRow& row : kRows)
    if (row.type == type) return row.make();
  return nullptr;
}

}  // namespace KV::db
