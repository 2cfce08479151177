/*
 * Reads SHX font files into a shape index over their bytes and shares the parsed fonts between
 * callers. LoadShxFont looks in the cache by path, size and time, and on a miss reads the file and
 * gives it to ParseShxFont, whose header test picks one of three index readers. The readers keep
 * what they got when the data ends early, so a damaged file gives a smaller index and not an
 * error. Entries hold absolute offsets, which Definition resolves against the kept bytes, so those
 * bytes must not change after parsing. The cache is the only shared mutable state and is guarded
 * by a mutex.
 */
#include "textbarcode/fonts/KVShxFontData.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <list>
#include <mutex>

#include "platform/res/KVFileBytes.h"

namespace KV::tb {
namespace {

// A header without a carriage return is read this far and no further.
constexpr size_t kMaxHeaderBytes = 64;
// Files above this size are not fonts; they are not read.
constexpr uint64_t kMaxFontBytes = uint64_t{64} << 20;
// When one more font is added, the least recently used one leaves the cache.
constexpr size_t kCachedFonts = 8;

// Little-endian reads over the file's bytes; every read is checked against
// the end.
struct Cursor {
  // A reference, so the vector must outlive the cursor and keep its size while it is read.
  const std::vector<uint8_t>& bytes;
  size_t pos = 0;

  // Gives 0 for a position past the end, where a plain subtraction would wrap to a huge count.
  size_t Remaining() const { return pos < bytes.size() ? bytes.size() - pos : 0; }
  bool U8(uint8_t& v) {
    if (Remaining() < 1) return false;
    v = bytes[pos++];
    return true;
  }
  bool U16(uint16_t& v) {
    if (Remaining() < 2) return false;
    v = static_cast<uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
    pos += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (Remaining() < 4) return false;
    v = static_cast<uint32_t>(bytes[pos]) | (static_cast<uint32_t>(bytes[pos + 1]) << 8) |
        (static_cast<uint32_t>(bytes[pos + 2]) << 16) |
        (static_cast<uint32_t>(bytes[pos + 3]) << 24);
    pos += 4;
    return true;
  }
  bool Skip(size_t n) {
    if (Remaining() < n) {
      // A failed skip moves to the end, so that later reads fail too and do not take bytes from
      // the middle of a block.
      pos = bytes.size();
      return false;
    }
    pos += n;
    return true;
  }
  // Passes a zero-terminated name; false when no zero byte follows.
  bool SkipName(size_t end) {
    // Checks against end alone, so callers must clamp end to the size of the file first.
    while (pos < end) {
      if (bytes[pos++] == 0) return true;
    }
    return false;
  }
};

// Changes ASCII letters only and so does not depend on the locale.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void ReadShapesIndex(Cursor& in, KVShxFontData& font) {
  uint16_t first = 0, last = 0, count = 0;
  if (!in.U16(first) || !in.U16(last) || !in.U16(count)) return;
  // The whole table is checked here, which is why the reads in the loop ignore their results. A
  // table cut short leaves the index empty.
  if (static_cast<size_t>(count) * 4 > in.Remaining()) return;
  uint64_t offset = 0;
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t shape = 0, length = 0;
    in.U16(shape);
    in.U16(length);
    font.index.push_back({shape, length, static_cast<uint32_t>(offset)});
    // The table stores lengths without offsets, so these are running sums: lengths 10, 20 and 5
    // start at 0, 10 and 30.
    offset += length;
  }
  // The definitions follow the table directly, and only now does the cursor stand at their start.
  for (KVShxIndexEntry& entry : font.index) entry.offset += static_cast<uint32_t>(in.pos);
  // Without a leading shape 0 the shapes stay usable, with the default font values and hasInfo
  // false.
  if (font.index.empty() || font.index[0].shape != 0) return;
  // Shape 0 holds the font information: a name, then above, below, modes.
  const KVShxIndexEntry info = font.index[0];
  font.index.erase(font.index.begin());
  // A second cursor with a clamped start, since the stated lengths may point past the end of the
  // file.
  Cursor at{in.bytes, std::min<size_t>(info.offset, in.bytes.size())};
  const size_t end = std::min<size_t>(at.pos + info.length, in.bytes.size());
  // All three bytes must lie inside the definition. With length 5 and a name of three bytes
  // including its zero, two remain and nothing is set.
  if (at.SkipName(end) && end - at.pos >= 3) {
    at.U8(font.above);
    at.U8(font.below);
    at.U8(font.modes);
    font.hasInfo = true;
  }
}

void ReadUnifontIndex(Cursor& in, KVShxFontData& font) {
  uint32_t shapes = 0;
  uint16_t infoLength = 0;
  if (!in.U32(shapes) || !in.U16(infoLength)) return;
  if (!in.SkipName(in.bytes.size())) return;
  uint8_t above = 0, below = 0, modes = 0, encoding = 0;
  // Read into locals first, so that a file ending among these four bytes leaves the defaults
  // untouched.
  if (!in.U8(above) || !in.U8(below) || !in.U8(modes) || !in.U8(encoding)) return;
  font.above = above;
  font.below = below;
  font.modes = modes;
  font.encoding = encoding;
  font.hasInfo = true;
  if (!in.Skip(2)) return;
  uint16_t shape = 0, length = 0;
  // There is no table here: each definition follows its own number and length. The entry is added
  // before the skip, so a last definition cut off by the end of the file is still listed. Every
  // turn uses at least four bytes, so the loop ends.
  while (in.U16(shape) && in.U16(length)) {
    // The definition starts with an empty name.
    font.index.push_back({shape, length, static_cast<uint32_t>(in.pos + 1)});
    if (!in.Skip(length)) break;
  }
}

void ReadBigFontIndex(Cursor& in, KVShxFontData& font) {
  uint16_t ignored = 0;
  uint8_t ranges = 0, pad = 0;
  if (!in.U16(ignored) || !in.U16(ignored) || !in.U8(ranges) || !in.U8(pad)) return;
  if (!in.Skip(static_cast<size_t>(ranges) * 4)) return;
  uint16_t infoLength = 0;
  uint32_t infoOffset = 0;
  if (!in.U16(ignored) || !in.U16(infoLength) || !in.U32(infoOffset)) return;
  // The entry of the font information comes first, and its offset also marks the end of the table.
  // Entries of eight bytes are read up to there, and those numbered 0 are left out of the index.
  while (in.pos < infoOffset) {
    uint16_t shape = 0, length = 0;
    uint32_t offset = 0;
    if (!in.U16(shape) || !in.U16(length) || !in.U32(offset)) break;
    if (shape != 0) font.index.push_back({shape, length, offset});
  }
  // The index read above stays valid when the font information lies outside the file.
  if (infoOffset >= in.bytes.size()) return;
  Cursor at{in.bytes, infoOffset};
  const size_t end = std::min<size_t>(at.pos + infoLength, in.bytes.size());
  if (!at.SkipName(end) || end - at.pos < 3) return;
  at.U8(font.above);
  at.U8(font.below);
  at.U8(font.modes);
  font.hasInfo = true;
  // The width byte is optional; without it width stays 0.
  if (at.pos < end) at.U8(font.width);
}

// The font is shared and const, so dropping an entry does not affect callers that still hold it.
struct CacheEntry {
  std::string path;
  uintmax_t size = 0;
  std::filesystem::file_time_type time;
  std::shared_ptr<const KVShxFontData> font;
};

}  // namespace

bool KVShxFontData::Definition(uint32_t shape, const uint8_t** data, size_t* available,
                               uint32_t* length) const {
  // An unknown shape leaves the three outputs untouched. For a known one the stated length can
  // exceed the bytes present: length 40 at offset 100 in a file of 120 bytes gives 20 available,
  // so reads must be bounded by that number.
  const auto found = first.find(shape);
  if (found == first.end()) return false;
  const KVShxIndexEntry& entry = index[found->second];
  *length = entry.length;
  *data = bytes.data();
  *available = 0;
  if (entry.offset < bytes.size()) {
    *data = bytes.data() + entry.offset;
    *available = std::min<size_t>(entry.length, bytes.size() - entry.offset);
  }
  return true;
}

// The whole text must match apart from case; trailing blanks or another version number give 0.
int ShxHeaderType(const std::string& header) {
  const std::string lower = Lower(header);
  if (lower == "autocad-86 shapes 1.0" || lower == "autocad-86 shapes 1.1" ||
      lower == "autocad-86 unifont 1.0") {
    return 1;
  }
  return lower == "autocad-86 bigfont 1.0" ? 2 : 0;
}

std::string ShxHeaderOf(const std::vector<uint8_t>& bytes, size_t& after) {
  const size_t limit = std::min(bytes.size(), kMaxHeaderBytes);
  for (size_t i = 0; i < limit; ++i) {
    if (bytes[i] == 13) {
      // A return at index 21 gives a header of 21 characters and an offset of 24, or the size of
      // the file if that is smaller.
      after = std::min(bytes.size(), i + 3);
      return std::string(bytes.begin(), bytes.begin() + static_cast<long>(i));
    }
  }
  after = limit;
  return std::string();
}

std::shared_ptr<const KVShxFontData> ParseShxFont(std::vector<uint8_t> bytes) {
  auto font = std::make_shared<KVShxFontData>();
  // The bytes must be in place before the cursor is made, because it refers to them and the index
  // readers use their final offsets.
  font->bytes = std::move(bytes);
  size_t after = 0;
  const std::string header = Lower(ShxHeaderOf(font->bytes, after));
  Cursor in{font->bytes, after};
  if (header == "autocad-86 shapes 1.0" || header == "autocad-86 shapes 1.1") {
    font->kind = 0;
    ReadShapesIndex(in, *font);
  } else if (header == "autocad-86 unifont 1.0") {
    font->kind = 1;
    ReadUnifontIndex(in, *font);
  } else if (header == "autocad-86 bigfont 1.0") {
    font->kind = 2;
    ReadBigFontIndex(in, *font);
  }
  // Done last, since ReadShapesIndex removes its entry 0 and so shifts the positions. emplace does
  // not overwrite, so the first of several entries with one number wins.
  for (size_t i = 0; i < font->index.size(); ++i) font->first.emplace(font->index[i].shape, i);
  return font;
}

std::shared_ptr<const KVShxFontData> LoadShxFont(const std::string& path) {
  std::error_code error;
  // Size and time are taken before the file is read. If it is rewritten in between, the entry
  // carries the old values, and a later call that sees new ones reads the file again.
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFontBytes) return nullptr;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return nullptr;

  static std::mutex mutex;
  static std::list<CacheEntry> cache;  // most recent first
  // Held through reading and parsing too, so two threads asking for the same font do not both
  // parse it, but a slow read makes the others wait.
  std::lock_guard<std::mutex> lock(mutex);
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->path == path && it->size == size && it->time == time) {
      // Moves the entry to the front without copying it, which keeps the list ordered by last use.
      cache.splice(cache.begin(), cache, it);
      return cache.front().font;
    }
  }
  const kvp::res::FileBytes file(path);
  std::vector<uint8_t> bytes;
  // The size is tested again because the file may have grown since the first check. Failures are
  // not cached, so the next call tries again.
  if (!file.Ok() || file.Size() > kMaxFontBytes || !file.Read(0, file.Size(), bytes)) {
    return nullptr;
  }
  std::shared_ptr<const KVShxFontData> font = ParseShxFont(std::move(bytes));
  // Removes the entry of an older state of this file, so a path occurs at most once.
  cache.remove_if([&](const CacheEntry& e) { return e.path == path; });
  cache.push_front({path, size, time, font});
  if (cache.size() > kCachedFonts) cache.pop_back();
  return font;
}

int ShxFileType(const std::string& path) {
  const kvp::res::FileBytes file(path);
  if (!file.Ok()) return 0;
  std::vector<uint8_t> head;
  // Reads no more than the header needs and does not touch the cache; an empty header text gives
  // 0.
  if (!file.Read(0, std::min<uint64_t>(file.Size(), kMaxHeaderBytes), head)) return 0;
  size_t after = 0;
  return ShxHeaderType(ShxHeaderOf(head, after));
}

}  // namespace KV::tb
