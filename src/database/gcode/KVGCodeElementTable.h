#pragma once
// The table of the G-code element classes: a new element for a type code.
#include <cstdint>

class IKVGeGCode;

namespace KV::db {

// A new element of the class for type; null for a type without a class.
IKVGeGCode* NewGCodeElement(int32_t type);

}  // namespace KV::db
