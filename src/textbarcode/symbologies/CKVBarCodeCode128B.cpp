/*
 * Gives the shared encoder set B's start value and table.
 */
#include "textbarcode/symbologies/CKVBarCodeCode128B.h"

#include "textbarcode/symbologies/KVCode128Values.h"

namespace {
constexpr int32_t kStartB = 104;
}  // namespace

CKVBarCodeCode128B::CKVBarCodeCode128B() : CKVBarCodeCode128Set(kStartB, KV::g_nCode128BValue) {}

std::string CKVBarCodeCode128B::CheckString(const char* text) {
  std::string out = text ? text : "";
  // Read as signed, bytes from 0x80 up are negative, so one comparison catches them too.
  for (char& c : out)
    if (static_cast<signed char>(c) < ' ') c = ' ';
  return out;
}
