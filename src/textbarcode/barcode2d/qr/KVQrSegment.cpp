/*
 * Packs a whole text, in one mode, into the data codewords of a QR version and level.
 * QrSmallestVersion finds a version by character count alone; QrDataCodewords then checks the
 * characters and writes the mode indicator, count, data, terminator and padding in that order. The
 * check has to come before PutData, which uses the character values without testing them. A bit
 * writer of fixed capacity turns any overflow into kTooLong, and out is replaced only on success.
 */
#include "textbarcode/barcode2d/qr/KVQrSegment.h"

#include <algorithm>
#include <cstring>

namespace KV::bc2d {

namespace {

// Indexed by KVQrMode, so the order must follow that enum.
constexpr uint32_t kModeIndicator[kQrModeCount] = {1, 2, 4, 8, 13};
constexpr uint32_t kHanziSubsetGb2312 = 1;
constexpr char kAlphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
constexpr uint8_t kPadBytes[2] = {236, 17};

// Most significant bit first, never past its capacity in bits.
class KVBitWriter {
 public:
  explicit KVBitWriter(size_t capacityBits) : capacity_(capacityBits) {}
  // False (and nothing written) when the bits do not fit.
  bool Put(uint32_t value, int bits) {
    if (length_ + static_cast<size_t>(bits) > capacity_) return false;
    for (int i = bits - 1; i >= 0; --i) {
      // A new byte starts at each multiple of eight bits, so the last byte is always the one being
      // filled and its unused low bits are zero.
      if (length_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (length_ % 8));
      ++length_;
    }
    return true;
  }
  size_t Length() const { return length_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  size_t capacity_;
  size_t length_ = 0;
  std::vector<uint8_t> bytes_;
};

int AlphanumericValue(char c) {
  // strchr would match the terminating zero and return 45, which is no character value.
  if (c == 0) return -1;
  const char* at = std::strchr(kAlphanumeric, c);
  return at ? static_cast<int>(at - kAlphanumeric) : -1;
}

// The 13-bit value of a Shift JIS pair; -1 outside the Kanji ranges.
int KanjiValue(uint8_t first, uint8_t second) {
  if (second < 0x40 || second > 0xFC || second == 0x7F) return -1;
  int value = -1;
  // Each first byte spans 0xC0 values. The pair 0x93, 0x5F gives 18 * 192 + 31 = 3487.
  if (first >= 0x81 && first <= 0x9F) value = (first - 0x81) * 0xC0 + (second - 0x40);
  // Subtracting 0xC1 continues the numbering: 0x9F ends the first range at 30 and 0xE0 starts this
  // one at 31.
  if (first >= 0xE0 && first <= 0xEB) value = (first - 0xC1) * 0xC0 + (second - 0x40);
  // Pairs above 0xEBBF would need a fourteenth bit.
  return value < (1 << 13) ? value : -1;
}

// The 13-bit value of a GB 2312 pair; -1 outside the Hanzi ranges.
int HanziValue(uint8_t first, uint8_t second) {
  if (second < 0xA1 || second > 0xFE) return -1;
  if (first >= 0xA1 && first <= 0xAA) return (first - 0xA1) * 0x60 + (second - 0xA1);
  // Subtracting 0xA6 closes the gap between the ranges: 0xAA maps to 9 and 0xB0 to 10. The largest
  // value, 84 * 96 + 93 = 8157, still fits in 13 bits.
  if (first >= 0xB0 && first <= 0xFA) return (first - 0xA6) * 0x60 + (second - 0xA1);
  return -1;
}

bool ValidCharacters(const std::string& text, KVQrMode mode) {
  switch (mode) {
    case kQrNumeric:
      return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    case kQrAlphanumeric:
      return std::all_of(text.begin(), text.end(), [](char c) { return AlphanumericValue(c) >= 0; });
    case kQrByte:
      return true;
    case kQrKanji:
    case kQrHanzi:
      // Both modes take two bytes per character, so an odd length cannot be split into pairs.
      if (text.size() % 2) return false;
      for (size_t i = 0; i < text.size(); i += 2) {
        const auto first = static_cast<uint8_t>(text[i]);
        const auto second = static_cast<uint8_t>(text[i + 1]);
        if ((mode == kQrKanji ? KanjiValue(first, second) : HanziValue(first, second)) < 0)
          return false;
      }
      return true;
  }
  return false;
}

// The data bits of characters already checked; false when they overflow.
bool PutData(const std::string& text, KVQrMode mode, KVBitWriter& bits) {
  switch (mode) {
    case kQrNumeric:
      for (size_t i = 0; i < text.size(); i += 3) {
        const size_t n = std::min<size_t>(3, text.size() - i);
        uint32_t group = 0;
        for (size_t j = 0; j < n; ++j) group = group * 10 + static_cast<uint32_t>(text[i + j] - '0');
        // The width follows the number of digits, which also keeps leading zeros. "12345" becomes
        // 123 in 10 bits and 45 in 7.
        if (!bits.Put(group, n == 3 ? 10 : n == 2 ? 7 : 4)) return false;
      }
      return true;
    case kQrAlphanumeric:
      for (size_t i = 0; i < text.size(); i += 2) {
        const auto a = static_cast<uint32_t>(AlphanumericValue(text[i]));
        // A pair is at most 44 * 45 + 44 = 2024 and fits in 11 bits; "AC" gives 45 * 10 + 12 =
        // 462. A last single character takes 6 bits.
        const bool ok = i + 1 < text.size()
                            ? bits.Put(45 * a + static_cast<uint32_t>(AlphanumericValue(text[i + 1])), 11)
                            : bits.Put(a, 6);
        if (!ok) return false;
      }
      return true;
    case kQrByte:
      for (char c : text)
        if (!bits.Put(static_cast<uint8_t>(c), 8)) return false;
      return true;
    case kQrKanji:
    case kQrHanzi:
      for (size_t i = 0; i < text.size(); i += 2) {
        const auto first = static_cast<uint8_t>(text[i]);
        const auto second = static_cast<uint8_t>(text[i + 1]);
        const int value = mode == kQrKanji ? KanjiValue(first, second) : HanziValue(first, second);
        // The cast is sound only because ValidCharacters has ruled out -1.
        if (!bits.Put(static_cast<uint32_t>(value), 13)) return false;
      }
      return true;
  }
  return false;
}

}  // namespace

size_t QrCharacterCount(const std::string& text, KVQrMode mode) {
  return mode == kQrKanji || mode == kQrHanzi ? text.size() / 2 : text.size();
}

// Tries the versions upwards, so the first that fits is the smallest. Returns 0 when none does,
// which is not a version and must not be passed on as one.
int32_t QrSmallestVersion(const std::string& text, KVQrMode mode, int32_t level) {
  const size_t count = QrCharacterCount(text, mode);
  for (int32_t v = 1; v <= kQrVersionCount; ++v) {
    const KVQrLevel& info = kQrVersions[static_cast<size_t>(v - 1)].level[static_cast<size_t>(level)];
    if (count <= static_cast<size_t>(info.capacity[static_cast<size_t>(mode)])) return v;
  }
  return 0;
}

KV2DEncodeStatus QrDataCodewords(const std::string& text, KVQrMode mode, int32_t version,
                                 int32_t level, std::vector<uint8_t>& out) {
  const KVQrVersion& v = kQrVersions[static_cast<size_t>(version - 1)];
  const auto dataCodewords =
      static_cast<size_t>(v.level[static_cast<size_t>(level)].dataCodewords);
  const size_t count = QrCharacterCount(text, mode);
  const int countBits = v.countBits[static_cast<size_t>(mode)];
  // Comes first, so a text that is both invalid and too long reports the bad character.
  if (!ValidCharacters(text, mode)) return KV2DEncodeStatus::kBadCharacter;
  KVBitWriter bits(8 * dataCodewords);
  // Put writes just the low countBits bits, so a larger count would be cut: 256 in an 8-bit field
  // would read as 0.
  if (count >= (size_t{1} << countBits)) return KV2DEncodeStatus::kTooLong;
  if (!bits.Put(kModeIndicator[mode], 4)) return KV2DEncodeStatus::kTooLong;
  if (mode == kQrHanzi && !bits.Put(kHanziSubsetGb2312, 4)) return KV2DEncodeStatus::kTooLong;
  if (!bits.Put(static_cast<uint32_t>(count), countBits)) return KV2DEncodeStatus::kTooLong;
  if (!PutData(text, mode, bits)) return KV2DEncodeStatus::kTooLong;
  const size_t room = 8 * dataCodewords - bits.Length();
  // The terminator is four zero bits, or fewer when less room is left; a full symbol gets none.
  bits.Put(0, static_cast<int>(std::min<size_t>(4, room)));
  // Fills up the last byte. This always fits, as the capacity is a whole number of bytes.
  if (bits.Length() % 8) bits.Put(0, static_cast<int>(8 - bits.Length() % 8));
  out = std::move(bits.Bytes());
  // Alternates the two pad bytes, starting with 236, until the version's data codewords are
  // complete.
  for (size_t i = 0; out.size() < dataCodewords; ++i) out.push_back(kPadBytes[i % 2]);
  return KV2DEncodeStatus::kEncoded;
}

}  // namespace KV::bc2d
