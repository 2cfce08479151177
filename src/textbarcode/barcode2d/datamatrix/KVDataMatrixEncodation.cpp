#include "textbarcode/barcode2d/datamatrix/KVDataMatrixEncodation.h"

#include <array>

namespace KV::bc2d {

namespace {

constexpr uint8_t kUpperShift = 235;
constexpr uint8_t kLatchC40 = 230;
constexpr uint8_t kLatchBase256 = 231;
constexpr uint8_t kLatchX12 = 238;
constexpr uint8_t kLatchText = 239;
constexpr uint8_t kLatchEdifact = 240;
constexpr uint8_t kUnlatch = 254;
constexpr uint8_t kEdifactUnlatch = 31;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// ASCII encodation of text from first on: digit pairs, Upper Shift above 127.
void EncodeAscii(const std::string& text, size_t first, std::vector<uint8_t>& out) {
  for (size_t i = first; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (IsDigit(c) && i + 1 < text.size() && IsDigit(static_cast<uint8_t>(text[i + 1]))) {
      out.push_back(static_cast<uint8_t>(130 + (c - '0') * 10 + (text[i + 1] - '0')));
      ++i;
    } else if (c >= 128) {
      out.push_back(kUpperShift);
      out.push_back(static_cast<uint8_t>(c - 127));
    } else {
      out.push_back(static_cast<uint8_t>(c + 1));
    }
  }
}

size_t AsciiLength(const std::string& text, size_t first) {
  std::vector<uint8_t> scratch;
  EncodeAscii(text, first, scratch);
  return scratch.size();
}

bool IsX12(uint8_t c) {
  return c == 13 || c == '*' || c == '>' || c == ' ' || IsDigit(c) || (c >= 'A' && c <= 'Z');
}

int X12Value(uint8_t c) {
  if (c == 13) return 0;
  if (c == '*') return 1;
  if (c == '>') return 2;
  if (c == ' ') return 3;
  if (IsDigit(c)) return c - '0' + 4;
  return c - 'A' + 14;
}

// The C40 or TEXT values of one byte (one to four).
void C40Values(uint8_t c, bool text, std::vector<int>& values) {
  if (c >= 128) {
    values.push_back(1);
    values.push_back(30);
    c = static_cast<uint8_t>(c - 128);
  }
  const uint8_t basicFrom = text ? 'a' : 'A';
  const uint8_t shiftedFrom = text ? 'A' : 'a';
  if (c == ' ') {
    values.push_back(3);
  } else if (IsDigit(c)) {
    values.push_back(c - '0' + 4);
  } else if (c >= basicFrom && c < basicFrom + 26) {
    values.push_back(c - basicFrom + 14);
  } else if (c < 32) {
    values.push_back(0);
    values.push_back(c);
  } else if (c <= 47) {
    values.push_back(1);
    values.push_back(c - 33);
  } else if (c >= 58 && c <= 64) {
    values.push_back(1);
    values.push_back(c - 58 + 15);
  } else if (c >= 91 && c <= 95) {
    values.push_back(1);
    values.push_back(c - 91 + 22);
  } else if (c >= shiftedFrom && c < shiftedFrom + 26) {
    values.push_back(2);
    values.push_back(c - shiftedFrom + 1);
  } else {
    values.push_back(2);  // the grave accent and 123 to 127
    values.push_back(c == '`' ? 0 : c - 96);
  }
}

void PutTriple(const int* v, std::vector<uint8_t>& out) {
  const int packed = 1600 * v[0] + 40 * v[1] + v[2] + 1;
  out.push_back(static_cast<uint8_t>(packed >> 8));
  out.push_back(static_cast<uint8_t>(packed & 0xFF));
}

void PutTriples(const std::vector<int>& values, size_t count, std::vector<uint8_t>& out) {
  for (size_t i = 0; i + 3 <= count; i += 3) PutTriple(&values[i], out);
}

// False when no triple was written: the segment would be a latch directly
// followed by its unlatch.
bool EncodeC40Segment(const std::string& text, KVDataMatrixMode mode, int32_t capacity,
                      std::vector<uint8_t>& out) {
  const bool x12 = mode == kDmX12;
  const size_t first = out.size();
  out.push_back(mode == kDmC40 ? kLatchC40 : mode == kDmText ? kLatchText : kLatchX12);
  auto wroteTriples = [&](size_t unlatchAt) { return unlatchAt > first + 1; };
  std::vector<int> pending;
  size_t pendingFrom = 0;  // the first character with values still pending
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (x12 && !IsX12(c)) {
      if (!wroteTriples(out.size())) return false;
      out.push_back(kUnlatch);
      EncodeAscii(text, pendingFrom, out);
      return true;
    }
    if (x12)
      pending.push_back(X12Value(c));
    else
      C40Values(c, mode == kDmText, pending);
    if (i + 1 == text.size()) {
      const size_t left = pending.size() % 3;
      if (x12 && left != 0) {
        // Leftover X12 characters go to ASCII after the unlatch.
        PutTriples(pending, pending.size() - left, out);
        if (!wroteTriples(out.size())) return false;
        out.push_back(kUnlatch);
        EncodeAscii(text, text.size() - left, out);
        return true;
      }
      if (left == 1) {
        PutTriples(pending, pending.size() - 1, out);
        if (!wroteTriples(out.size())) return false;
        out.push_back(kUnlatch);
        EncodeAscii(text, i, out);
        return true;
      }
      if (left == 2) pending.push_back(0);
      PutTriples(pending, pending.size(), out);
      pending.clear();
      break;
    }
    if (pending.size() >= 3) {
      PutTriples(pending, pending.size() / 3 * 3, out);
      pending.erase(pending.begin(), pending.begin() + static_cast<long>(pending.size() / 3 * 3));
      pendingFrom = pending.empty() ? i + 1 : i;
    }
  }
  if (!wroteTriples(out.size())) return false;
  if (static_cast<int32_t>(out.size()) < capacity) out.push_back(kUnlatch);
  return true;
}

void EncodeC40Family(const std::string& text, KVDataMatrixMode mode, int32_t capacity,
                     std::vector<uint8_t>& out) {
  // A segment without a triple is left out: its text goes to ASCII, which
  // readers that look for the unlatch only after a triple also take.
  const size_t first = out.size();
  if (EncodeC40Segment(text, mode, capacity, out)) return;
  out.resize(first);
  EncodeAscii(text, 0, out);
}

int EdifactValue(uint8_t c) {
  if (c >= 32 && c <= 63) return c;
  if (c >= 64 && c <= 94) return c - 64;
  return -1;
}

// Up to four 6-bit values, first in the high bits, in as many codewords as
// their bits need.
void PutEdifactGroup(const std::array<int, 4>& v, size_t count, std::vector<uint8_t>& out) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i) bits = (bits << 6) | static_cast<uint32_t>(i < count ? v[i] : 0);
  const size_t bytes = (count * 6 + 7) / 8;
  for (size_t i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(bits >> (16 - 8 * i)));
}

void EncodeEdifact(const std::string& text, int32_t capacity, std::vector<uint8_t>& out) {
  out.push_back(kLatchEdifact);
  std::array<int, 4> group{};
  size_t pending = 0;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const int value = EdifactValue(static_cast<uint8_t>(text[i]));
    if (value < 0) break;
    group[pending++] = value;
    if (pending == 4) {
      PutEdifactGroup(group, 4, out);
      pending = 0;
    }
  }
  // A reader takes the last one or two codewords of a symbol as ASCII; only
  // there may the unlatch be left out, when the rest fits them.
  const size_t restFrom = i - pending;
  const int32_t room = capacity - static_cast<int32_t>(out.size());
  if (room <= 2 && static_cast<int32_t>(AsciiLength(text, restFrom)) <= room) {
    EncodeAscii(text, restFrom, out);
    return;
  }
  // Elsewhere EDIFACT always ends with the unlatch, the pending values in
  // its group: one value takes two codewords, two or three take three.
  group[pending] = kEdifactUnlatch;
  PutEdifactGroup(group, pending + 1, out);
  EncodeAscii(text, i, out);
}

// The 255-state randomising of a Base 256 codeword at position (from 1).
uint8_t Randomise255(int value, size_t position) {
  const int r = static_cast<int>((149 * position) % 255) + 1;
  const int sum = value + r;
  return static_cast<uint8_t>(sum > 255 ? sum - 256 : sum);
}

void EncodeBase256(const std::string& text, int32_t capacity, std::vector<uint8_t>& out) {
  out.push_back(kLatchBase256);
  const size_t length = text.size();
  std::vector<int> field;
  if (length < 250)
    field.push_back(static_cast<int32_t>(length) + 2 == capacity ? 0 : static_cast<int>(length));
  else {
    field.push_back(static_cast<int>(length / 250 + 249));
    field.push_back(static_cast<int>(length % 250));
  }
  for (int value : field) out.push_back(Randomise255(value, out.size() + 1));
  for (char c : text) out.push_back(Randomise255(static_cast<uint8_t>(c), out.size() + 1));
}

}  // namespace

bool EncodeDataMatrixText(const std::string& text, KVDataMatrixMode mode, int32_t capacity,
                          std::vector<uint8_t>& out) {
  switch (mode) {
    case kDmAscii:
      EncodeAscii(text, 0, out);
      break;
    case kDmBase256:
      EncodeBase256(text, capacity, out);
      break;
    case kDmC40:
    case kDmText:
    case kDmX12:
      EncodeC40Family(text, mode, capacity, out);
      break;
    case kDmEdifact:
      EncodeEdifact(text, capacity, out);
      break;
  }
  return static_cast<int32_t>(out.size()) <= capacity;
}

}  // namespace KV::bc2d
