#pragma once
// Hand-made SHX font files of the three kinds, written byte by byte.
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

using Bytes = std::vector<uint8_t>;

inline void U16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

inline void U32(Bytes& b, uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}

inline void Text(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

struct Shape {
  uint32_t number;
  Bytes bytes;  // the shape bytes, ending with the 0 that ends a shape
};

// "AutoCAD-86 shapes 1.0": the index, then each definition (a name, then the
// bytes); shape 0 holds the font information when above is not 0.
inline Bytes ShapesFont(const std::vector<Shape>& shapes, uint8_t above, uint8_t below) {
  std::vector<std::pair<uint32_t, Bytes>> defs;
  if (above != 0) defs.push_back({0, Bytes{'F', 0, above, below, 0, 0}});
  for (const Shape& s : shapes) {
    Bytes d{'s', 0};
    d.insert(d.end(), s.bytes.begin(), s.bytes.end());
    defs.push_back({s.number, d});
  }
  Bytes b;
  Text(b, "AutoCAD-86 shapes 1.0\r\n\x1a");
  U16(b, 0);
  U16(b, 255);
  U16(b, static_cast<uint32_t>(defs.size()));
  for (const auto& d : defs) {
    U16(b, d.first);
    U16(b, static_cast<uint32_t>(d.second.size()));
  }
  for (const auto& d : defs) b.insert(b.end(), d.second.begin(), d.second.end());
  return b;
}

// "AutoCAD-86 unifont 1.0": the count, the font information, then each shape
// with its number and length ahead of an empty name and its bytes.
inline Bytes Unifont(const std::vector<Shape>& shapes, uint8_t above, uint8_t below) {
  Bytes b;
  Text(b, "AutoCAD-86 unifont 1.0\r\n\x1a");
  U32(b, static_cast<uint32_t>(shapes.size() + 1));
  const Bytes info{'U', 0, above, below, 0, 0, 0, 0};
  U16(b, static_cast<uint32_t>(info.size()));
  b.insert(b.end(), info.begin(), info.end());
  for (const Shape& s : shapes) {
    U16(b, s.number);
    U16(b, static_cast<uint32_t>(s.bytes.size() + 1));
    b.push_back(0);
    b.insert(b.end(), s.bytes.begin(), s.bytes.end());
  }
  return b;
}

// "AutoCAD-86 bigfont 1.0": one escape range, the information entry, the
// index of 8-byte entries, the information and the definitions.
inline Bytes BigFont(const std::vector<Shape>& shapes, uint8_t above, uint8_t below,
                     uint8_t width) {
  Bytes b;
  Text(b, "AutoCAD-86 bigfont 1.0\r\n\x1a");
  U16(b, 8);
  U16(b, static_cast<uint32_t>(shapes.size() + 1));
  b.push_back(1);
  b.push_back(0);
  U16(b, 0x81);
  U16(b, 0xFE);
  const size_t infoEntry = b.size();
  const size_t indexEnd = infoEntry + 8 * (shapes.size() + 1);
  const Bytes info{'B', 0, above, below, 0, width, 0};
  uint32_t offset = static_cast<uint32_t>(indexEnd + info.size());
  U16(b, 0);
  U16(b, static_cast<uint32_t>(info.size()));
  U32(b, static_cast<uint32_t>(indexEnd));
  std::vector<Bytes> defs;
  for (const Shape& s : shapes) {
    Bytes d{'b', 0};
    d.insert(d.end(), s.bytes.begin(), s.bytes.end());
    U16(b, s.number);
    U16(b, static_cast<uint32_t>(d.size()));
    U32(b, offset);
    offset += static_cast<uint32_t>(d.size());
    defs.push_back(d);
  }
  b.insert(b.end(), info.begin(), info.end());
  for (const Bytes& d : defs) b.insert(b.end(), d.begin(), d.end());
  return b;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kvtest
