/*
 * Converts dialog templates between their binary form and DialogTemplate, for both layouts.
 * Parsing and writing walk the same sequence of header, optional font block and items, with the
 * extended flag choosing the layout at each step. A change to the order or width of a field must
 * therefore be made in both directions.
 */
#include "platform/res/KVResDialog.h"

#include "platform/res/KVByteReader.h"
#include "platform/res/KVByteWriter.h"

namespace kvp::res {
namespace {

constexpr uint32_t kSetFont = 0x0040;

bool ReadRect(ByteReader& r, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
  return r.I16(x) && r.I16(y) && r.I16(cx) && r.I16(cy);
}

void WriteRect(ByteWriter& w, int16_t x, int16_t y, int16_t cx, int16_t cy) {
  w.U16(static_cast<uint16_t>(x));
  w.U16(static_cast<uint16_t>(y));
  w.U16(static_cast<uint16_t>(cx));
  w.U16(static_cast<uint16_t>(cy));
}

// Fills one item and leaves the reader right behind its creation data. The padding before an item
// is skipped here, so the caller can read items back to back.
bool ReadItem(ByteReader& r, bool extended, DialogItem& item) {
  if (!r.Align(4)) return false;
  // The two layouts store style and exStyle in opposite order, and the id is 32 bits wide only in
  // the extended one.
  if (extended) {
    if (!r.U32(item.helpId) || !r.U32(item.exStyle) || !r.U32(item.style)) return false;
    if (!ReadRect(r, item.x, item.y, item.cx, item.cy) || !r.U32(item.id)) return false;
  } else {
    uint16_t id = 0;
    if (!r.U32(item.style) || !r.U32(item.exStyle)) return false;
    if (!ReadRect(r, item.x, item.y, item.cx, item.cy) || !r.U16(id)) return false;
    item.id = id;
  }
  if (!r.TextOrOrdinal(item.className) || !r.TextOrOrdinal(item.title)) return false;
  uint16_t extra = 0;
  if (!r.U16(extra)) return false;
  // Classic: the count includes its own word; extended: it does not.
  size_t n = extra;
  // A classic count of 6 means 4 bytes of data; 0 and 1 both mean none.
  if (!extended) n = extra >= 2 ? extra - 2u : 0u;
  if (n > r.Remaining()) return false;
  item.creationData.assign(r.Here(), r.Here() + n);
  return r.Skip(n);
}

}  // namespace

// In the classic layout bytes 2 and 3 are the high half of the style. A range shorter than 4 bytes
// counts as classic and then fails in the parser.
bool IsExtendedDialogTemplate(const uint8_t* data, size_t size) {
  return size >= 4 && data[2] == 0xFF && data[3] == 0xFF;
}

bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate& out) {
  ByteReader r(data, size);
  // Parsed into a local and moved out at the end, which keeps out untouched on failure.
  DialogTemplate d;
  d.extended = IsExtendedDialogTemplate(data, size);
  uint16_t count = 0;
  if (d.extended) {
    uint16_t version = 0, signature = 0;
    if (!r.U16(version) || !r.U16(signature) || !r.U32(d.helpId) || !r.U32(d.exStyle) ||
        !r.U32(d.style)) {
      return false;
    }
  } else {
    if (!r.U32(d.style) || !r.U32(d.exStyle)) return false;
  }
  if (!r.U16(count) || !ReadRect(r, d.x, d.y, d.cx, d.cy)) return false;
  if (!r.TextOrOrdinal(d.menu) || !r.TextOrOrdinal(d.className) || !r.Text(d.title)) return false;
  // Without this style bit the template has no font fields at all, and the next word already
  // belongs to the items.
  if ((d.style & kSetFont) != 0) {
    if (!r.U16(d.pointSize)) return false;
    if (d.extended && (!r.U16(d.weight) || !r.U8(d.italic) || !r.U8(d.charset))) return false;
    if (!r.Text(d.face)) return false;
  }
  // Each item takes at least 18 bytes: the count cannot exceed what remains.
  if (static_cast<size_t>(count) * 18 > r.Remaining() + 3) return false;
  d.items.resize(count);
  for (DialogItem& item : d.items) {
    if (!ReadItem(r, d.extended, item)) return false;
  }
  out = std::move(d);
  return true;
}

std::vector<uint8_t> WriteDialogTemplate(const DialogTemplate& d) {
  ByteWriter w;
  // The count field has 16 bits. The loop below uses the same limited count, so header and items
  // agree.
  const uint16_t count = static_cast<uint16_t>(d.items.size() > 0xFFFF ? 0xFFFF : d.items.size());
  if (d.extended) {
    w.U16(1);
    w.U16(0xFFFF);
    w.U32(d.helpId);
    w.U32(d.exStyle);
    w.U32(d.style);
  } else {
    w.U32(d.style);
    w.U32(d.exStyle);
  }
  w.U16(count);
  WriteRect(w, d.x, d.y, d.cx, d.cy);
  w.TextOrOrdinal(d.menu);
  w.TextOrOrdinal(d.className);
  w.Text(d.title);
  if ((d.style & kSetFont) != 0) {
    w.U16(d.pointSize);
    if (d.extended) {
      w.U16(d.weight);
      w.U8(d.italic);
      w.U8(d.charset);
    }
    w.Text(d.face);
  }
  for (size_t i = 0; i < count; ++i) {
    const DialogItem& item = d.items[i];
    // Counted from the start of the template, as in ReadItem, so the template must begin at
    // position 0 of its writer.
    w.Align(4);
    if (d.extended) {
      w.U32(item.helpId);
      w.U32(item.exStyle);
      w.U32(item.style);
      WriteRect(w, item.x, item.y, item.cx, item.cy);
      w.U32(item.id);
    } else {
      w.U32(item.style);
      w.U32(item.exStyle);
      WriteRect(w, item.x, item.y, item.cx, item.cy);
      w.U16(static_cast<uint16_t>(item.id));
    }
    w.TextOrOrdinal(item.className);
    w.TextOrOrdinal(item.title);
    const size_t n = item.creationData.size();
    if (n == 0) {
      w.U16(0);
    } else {
      // The classic count includes its own 2 bytes, the reverse of the subtraction in ReadItem.
      w.U16(static_cast<uint16_t>(d.extended ? n : n + 2));
      w.Raw(item.creationData.data(), n);
    }
  }
  return std::move(w.Bytes());
}

}  // namespace kvp::res
