/*
 * Reads and changes single bits under two numberings. The 31 - n shifts count from the top of a
 * 32-bit word, while the GetBitValue and SetBitValue overloads share two templates that count from
 * the bottom and take their limit from the argument type.
 */
#include "foundation/util/KVBitFunctions.h"

namespace KV {
namespace {

template <typename T>
constexpr int WidthOf() {
  return static_cast<int>(sizeof(T) * 8);
}

// A bit number beyond the width is ignored instead of shifting out of range.
template <typename T>
short GetLow(T value, int n) {
  if (n < 0 || n >= WidthOf<T>()) return 0;
  return static_cast<short>((value >> n) & 1u);
}

template <typename T>
void SetLow(T& value, short n, short on) {
  if (n < 0 || n >= WidthOf<T>()) return;
  const T mask = static_cast<T>(T(1) << n);
  // The mask is inverted after promotion to int, so the casts cut it back to T. With value 5, n =
  // 0 and on = 0 the result is 4.
  value = on != 0 ? static_cast<T>(value | mask) : static_cast<T>(value & static_cast<T>(~mask));
}

}  // namespace

void SetBit(uint32_t& value, short n) {
  if (n < 0 || n > 31) return;
  value |= 1u << (31 - n);
}

void SetBitA(uint32_t& value, short n) {
  if (n < 0 || n > 31) return;
  value ^= 1u << (31 - n);
}

short GetBit(const unsigned char* bytes, int n) {
  // The limit of 31 keeps the index within four bytes, which the caller must supply. n = 10 reads
  // byte 1 shifted right by 5.
  if (bytes == nullptr || n < 0 || n > 31) return 0;
  return static_cast<short>((bytes[n / 8] >> (7 - n % 8)) & 1);
}

short GetBitValue(uint8_t value, int n) { return GetLow(value, n); }
short GetBitValue(uint16_t value, int n) { return GetLow(value, n); }
short GetBitValue(uint32_t value, int n) { return GetLow(value, n); }
void SetBitValue(uint8_t& value, short n, short on) { SetLow(value, n, on); }
void SetBitValue(uint16_t& value, short n, short on) { SetLow(value, n, on); }
void SetBitValue(uint32_t& value, short n, short on) { SetLow(value, n, on); }

}  // namespace KV
