#pragma once
// Reed-Solomon error correction over GF(256) for Data Matrix and QR Code.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KV::bc2d {

class KVGaloisField256 {
 public:
  // primitive: the field's prime polynomial with its x^8 bit (285, 301).
  explicit KVGaloisField256(int primitive);
  uint8_t Exp(int power) const { return exp_[static_cast<size_t>(power % 255)]; }
  uint8_t Multiply(uint8_t a, uint8_t b) const {
    if (a == 0 || b == 0) return 0;
    return exp_[static_cast<size_t>(log_[a] + log_[b])];
  }

 private:
  std::array<uint8_t, 512> exp_{};
  std::array<int, 256> log_{};
};

// QR Code: prime polynomial 285, generator roots alpha^0 to alpha^(n-1).
const KVGaloisField256& QrField();
constexpr int kQrFirstRoot = 0;
// Data Matrix: prime polynomial 301, generator roots alpha^1 to alpha^n.
const KVGaloisField256& DataMatrixField();
constexpr int kDataMatrixFirstRoot = 1;

// The generator of degree n with the roots alpha^first to alpha^(first+n-1):
// n + 1 coefficients, highest degree first (the leading 1 included).
std::vector<uint8_t> RsGenerator(const KVGaloisField256& field, int n, int firstRoot);

// The error-correction codewords of data: the remainder of data(x) x^n
// divided by the generator, highest degree first, n = generator size - 1.
// Reads the data through a stride so interleaved blocks need no copy.
void RsRemainder(const KVGaloisField256& field, const std::vector<uint8_t>& generator,
                 const uint8_t* data, size_t count, size_t stride, uint8_t* out,
                 size_t outStride);

}  // namespace KV::bc2d
