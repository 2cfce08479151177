#pragma once
// A packed bitmap as the bytes of a BMP file, in memory: the same bytes
// KV::SaveDIB writes (the image size of an uncompressed block recomputed).
#include <cstdint>
#include <vector>

namespace KV {
namespace dib {

bool EncodeBmpFile(void* dib, std::vector<uint8_t>& out);

}  // namespace dib
}  // namespace KV
