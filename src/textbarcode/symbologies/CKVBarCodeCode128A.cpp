/*
 * Supplies the start value and value table of set A to the shared encoder, and forces text into
 * its range.
 */
#include "textbarcode/symbologies/CKVBarCodeCode128A.h"

#include "textbarcode/symbologies/KVCode128Values.h"

namespace {
constexpr int32_t kStartA = 103;
}  // namespace

CKVBarCodeCode128A::CKVBarCodeCode128A() : CKVBarCodeCode128Set(kStartA, KV::g_nCode128AValue) {}

std::string CKVBarCodeCode128A::CheckString(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) {
    // The signed view makes bytes from 0x80 up negative; "Ab" becomes "A_".
    const auto s = static_cast<signed char>(c);
    if (s > '_')
      c = '_';
    else if (s < 0)
      c = '0';
  }
  return out;
}
