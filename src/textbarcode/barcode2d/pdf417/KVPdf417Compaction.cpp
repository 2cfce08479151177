/*
 * Turns a whole text into PDF417 codewords by the one scheme the mode selects. Text packs two
 * values below 30 into a codeword, bytes pack six into five base 900 digits, and decimal digits
 * are packed 44 at a time. Each scheme appends to out, which may already hold codewords of the
 * caller, and limit is compared with the whole of out. After a failure out can hold part of the
 * result, so the caller has to discard it.
 */
#include "textbarcode/barcode2d/pdf417/KVPdf417Compaction.h"

#include <cstring>

namespace KV::bc2d {

namespace {

constexpr int32_t kLatchByte = 901;
constexpr int32_t kLatchByteSix = 924;
constexpr int32_t kLatchNumeric = 902;
constexpr size_t kNumericGroup = 44;

enum KVSubMode { kAlpha, kLower, kMixed, kPunct, kNone };

// Mixed values 10 to 24; Punctuation values 0 to 28.
constexpr char kMixedSet[] = "&\r\t,:#-.$/+%*=^";
constexpr char kPunctSet[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

// The first sub-mode that holds c, in the order Alpha, Lower, Mixed,
// Punctuation, and c's value there.
KVSubMode Classify(uint8_t c, int& value) {
  if (c >= 'A' && c <= 'Z') return value = c - 'A', kAlpha;
  if (c == ' ') return value = 26, kAlpha;
  if (c >= 'a' && c <= 'z') return value = c - 'a', kLower;
  if (c >= '0' && c <= '9') return value = c - '0', kMixed;
  // strchr also finds the terminating zero of a set, which would give a value past the last
  // character, so zero is refused first.
  if (c == 0) return kNone;
  if (const char* m = std::strchr(kMixedSet, c)) return value = 10 + static_cast<int>(m - kMixedSet), kMixed;
  if (const char* p = std::strchr(kPunctSet, c)) return value = static_cast<int>(p - kPunctSet), kPunct;
  return kNone;
}

KV2DEncodeStatus CompactText(const std::string& text, size_t limit, std::vector<int32_t>& out) {
  std::vector<int> values;
  KVSubMode current = kAlpha;
  for (char ch : text) {
    int value = 0;
    const KVSubMode set = Classify(static_cast<uint8_t>(ch), value);
    if (set == kNone) return KV2DEncodeStatus::kBadCharacter;
    if (set != current) {
      if (set == kPunct) {
        // Shifts to Punctuation for one character and leaves current alone, so every punctuation
        // character costs two values.
        values.push_back(29);
      } else if (current == kLower && set == kAlpha) {
        values.push_back(27);  // a one-character shift; Lower stays
      } else {
        // 27 latches to Lower; 28 latches to Mixed, or from Mixed back to Alpha. "Ab1" gives 0,
        // 27, 1, 28, 1 and, with the filler 29, the codewords 27, 58 and 59.
        values.push_back(set == kLower ? 27 : 28);
        current = set;
      }
    }
    values.push_back(value);
    if (values.size() > 2 * limit) return KV2DEncodeStatus::kTooLong;
  }
  if (values.size() % 2) values.push_back(29);
  for (size_t i = 0; i < values.size(); i += 2) out.push_back(30 * values[i] + values[i + 1]);
  return out.size() > limit ? KV2DEncodeStatus::kTooLong : KV2DEncodeStatus::kEncoded;
}

KV2DEncodeStatus CompactBytes(const std::string& text, size_t limit, std::vector<int32_t>& out) {
  // The latch tells whether single bytes follow the groups of six. An empty text counts as a
  // multiple of six.
  out.push_back(text.size() % 6 == 0 ? kLatchByteSix : kLatchByte);
  size_t i = 0;
  for (; i + 6 <= text.size(); i += 6) {
    uint64_t group = 0;
    for (size_t j = 0; j < 6; ++j) group = (group << 8) | static_cast<uint8_t>(text[i + j]);
    // Five digits are enough because 256^6 is less than 900^5.
    int32_t digits[5];
    for (int j = 4; j >= 0; --j) {
      digits[j] = static_cast<int32_t>(group % 900);
      group /= 900;
    }
    out.insert(out.end(), digits, digits + 5);
    if (out.size() > limit) return KV2DEncodeStatus::kTooLong;
  }
  for (; i < text.size(); ++i) out.push_back(static_cast<uint8_t>(text[i]));
  return out.size() > limit ? KV2DEncodeStatus::kTooLong : KV2DEncodeStatus::kEncoded;
}

// A decimal number (most significant digit first) in base 900.
void AppendBase900(std::vector<int> decimal, std::vector<int32_t>& out) {
  std::vector<int32_t> digits;
  // Long division by 900: each pass yields the lowest remaining digit and leaves the quotient.
  // 1123 gives 223, then 1, which are appended as 1, 223.
  while (!decimal.empty()) {
    std::vector<int> quotient;
    int rest = 0;
    for (int d : decimal) {
      rest = rest * 10 + d;
      // Leading zeros of the quotient are dropped; otherwise decimal would never become empty and
      // the loop would not end.
      if (!quotient.empty() || rest >= 900) quotient.push_back(rest / 900);
      rest %= 900;
    }
    digits.push_back(rest);
    decimal.swap(quotient);
  }
  out.insert(out.end(), digits.rbegin(), digits.rend());
}

KV2DEncodeStatus CompactNumeric(const std::string& text, size_t limit,
                                std::vector<int32_t>& out) {
  for (char c : text)
    if (c < '0' || c > '9') return KV2DEncodeStatus::kBadCharacter;
  out.push_back(kLatchNumeric);
  for (size_t i = 0; i < text.size(); i += kNumericGroup) {
    // The leading 1 preserves leading zeros: "0" becomes 10 and "00" becomes 100. A full group is
    // then a 45-digit number that fits in 15 codewords.
    std::vector<int> decimal{1};
    for (size_t j = i; j < text.size() && j < i + kNumericGroup; ++j) decimal.push_back(text[j] - '0');
    AppendBase900(std::move(decimal), out);
    if (out.size() > limit) return KV2DEncodeStatus::kTooLong;
  }
  return KV2DEncodeStatus::kEncoded;
}

}  // namespace

KV2DEncodeStatus CompactPdf417(const std::string& text, KVPdf417Mode mode, size_t limit,
                               std::vector<int32_t>& out) {
  switch (mode) {
    case kPdfText:
      return CompactText(text, limit, out);
    case kPdfByte:
      return CompactBytes(text, limit, out);
    case kPdfNumeric:
      return CompactNumeric(text, limit, out);
  }
  return KV2DEncodeStatus::kBadSetting;
}

}  // namespace KV::bc2d
