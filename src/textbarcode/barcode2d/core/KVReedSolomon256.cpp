/*
 * Computes Reed-Solomon check codewords with table arithmetic in GF(256). The field constructor
 * fills the power and logarithm tables, RsGenerator multiplies up the generator polynomial with
 * them, and RsRemainder divides the data by it like a shift register.
 */
#include "textbarcode/barcode2d/core/KVReedSolomon256.h"

namespace KV::bc2d {

KVGaloisField256::KVGaloisField256(int primitive) {
  int value = 1;
  for (int i = 0; i < 255; ++i) {
    exp_[static_cast<size_t>(i)] = static_cast<uint8_t>(value);
    log_[static_cast<size_t>(value)] = i;
    value <<= 1;
    // Reduces to eight bits: 128 doubles to 256, and XOR with 285 leaves 29.
    if (value & 0x100) value ^= primitive;
  }
  // Repeats the powers so that Multiply can add two logarithms, at most 508, without a modulo.
  for (size_t i = 255; i < exp_.size(); ++i) exp_[i] = exp_[i - 255];
}

const KVGaloisField256& QrField() {
  static const KVGaloisField256 field(285);
  return field;
}

const KVGaloisField256& DataMatrixField() {
  static const KVGaloisField256 field(301);
  return field;
}

std::vector<uint8_t> RsGenerator(const KVGaloisField256& field, int n, int firstRoot) {
  std::vector<uint8_t> g{1};
  for (int i = 0; i < n; ++i) {
    // g(x) * (x - alpha^(first + i)); minus is plus in GF(2^8).
    const uint8_t root = field.Exp(firstRoot + i);
    g.push_back(0);
    // Runs downwards so that g[j - 1] still holds its old coefficient.
    for (size_t j = g.size() - 1; j > 0; --j) g[j] ^= field.Multiply(g[j - 1], root);
  }
  return g;
}

void RsRemainder(const KVGaloisField256& field, const std::vector<uint8_t>& generator,
                 const uint8_t* data, size_t count, size_t stride, uint8_t* out,
                 size_t outStride) {
  const size_t n = generator.size() - 1;
  std::vector<uint8_t> rest(n, 0);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t factor = static_cast<uint8_t>(data[i * stride] ^ (n ? rest[0] : 0));
    for (size_t j = 0; j + 1 < n; ++j)
      rest[j] = static_cast<uint8_t>(rest[j + 1] ^ field.Multiply(factor, generator[j + 1]));
    if (n) rest[n - 1] = field.Multiply(factor, generator[n]);
  }
  for (size_t j = 0; j < n; ++j) out[j * outStride] = rest[j];
}

}  // namespace KV::bc2d
