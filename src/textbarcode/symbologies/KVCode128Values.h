#pragma once
// Code 128 values of the ASCII codes 0 to 127 in code sets A and B (-1: no value).
#include <array>
#include <cstdint>

namespace KV {

namespace detail {

constexpr std::array<int32_t, 128> Code128AValues() {
  std::array<int32_t, 128> values{};
  for (int32_t c = 0; c < 128; ++c) values[c] = c < 32 ? c + 64 : c < 96 ? c - 32 : -1;
  return values;
}

constexpr std::array<int32_t, 128> Code128BValues() {
  std::array<int32_t, 128> values{};
  for (int32_t c = 0; c < 128; ++c) values[c] = c < 32 ? -1 : c - 32;
  return values;
}

}  // namespace detail

inline constexpr std::array<int32_t, 128> g_nCode128AValue = detail::Code128AValues();
inline constexpr std::array<int32_t, 128> g_nCode128BValue = detail::Code128BValues();

}  // namespace KV
