#pragma once
// Single-bit access in two bit orders.
#include <cstdint>

#include "platform/KVExport.h"

namespace KV {

// n counted from the most significant bit: n = 0 is bit 31. SetBit sets the
// bit, SetBitA toggles it; n outside 0 to 31 changes nothing.
KV_API void SetBit(uint32_t& value, short n);
KV_API void SetBitA(uint32_t& value, short n);
// Bit n of a byte array, byte n / 8, inside it counted from the top bit;
// 1 or 0, and 0 for n outside 0 to 31.
KV_API short GetBit(const unsigned char* bytes, int n);

// n counted from the least significant bit; a bit beyond the value's width
// reads as 0 and is never written.
KV_API short GetBitValue(uint8_t value, int n);
KV_API short GetBitValue(uint16_t value, int n);
KV_API short GetBitValue(uint32_t value, int n);
KV_API void SetBitValue(uint8_t& value, short n, short on);
KV_API void SetBitValue(uint16_t& value, short n, short on);
KV_API void SetBitValue(uint32_t& value, short n, short on);

}  // namespace KV
