#pragma once
// String-table resource: block N holds the ids (N - 1) * 16 to (N - 1) * 16 + 15,
// each a 16-bit length and that many UTF-16 units (no terminator).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvp::res {

using StringBlock = std::array<std::u16string, 16>;

constexpr uint16_t StringBlockOfId(uint32_t id) { return static_cast<uint16_t>((id >> 4) + 1); }
constexpr uint32_t FirstIdOfBlock(uint16_t block) {
  return block == 0 ? 0 : (static_cast<uint32_t>(block) - 1) * 16;
}

// False when an entry runs past the end; missing trailing entries are empty.
bool ParseStringBlock(const uint8_t* data, size_t size, StringBlock& out);
std::vector<uint8_t> WriteStringBlock(const StringBlock& block);

}  // namespace kvp::res
