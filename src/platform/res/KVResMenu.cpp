/*
 * Converts menu templates between their binary form and a tree of MenuTemplateItem, for both
 * layouts. The format stores no item counts: the last item of each level carries an end flag,
 * which the readers stop at and the writers set from the item's position. Submenus are handled by
 * recursion, with the children directly behind their parent.
 */
#include "platform/res/KVResMenu.h"

#include "platform/res/KVByteReader.h"
#include "platform/res/KVByteWriter.h"

namespace kvp::res {
namespace {

constexpr uint16_t kPopup = 0x0010;
constexpr uint16_t kEnd = 0x0080;
constexpr uint16_t kSeparator = 0x0800;
constexpr uint16_t kExPopup = 0x0001;
constexpr uint16_t kExEnd = 0x0080;

// Reads one level and leaves the reader behind its last item, nested levels included. The top
// level has depth 0, and the limit keeps deeply nested input from exhausting the stack.
bool ReadClassic(ByteReader& r, int depth, std::vector<MenuTemplateItem>& items) {
  if (depth > kMaxMenuDepth) return false;
  for (;;) {
    uint16_t flags = 0;
    if (!r.U16(flags)) return false;
    MenuTemplateItem item;
    item.popup = (flags & kPopup) != 0;
    // The popup and end bits are kept out of type because the writer derives them from popup and
    // the position in the list.
    item.type = flags & ~(kPopup | kEnd);
    // A classic submenu has no id word; reading one would swallow the first character of its text.
    if (!item.popup) {
      uint16_t id = 0;
      if (!r.U16(id)) return false;
      item.id = id;
    }
    if (!r.Text(item.text)) return false;
    item.separator = !item.popup && ((flags & kSeparator) != 0 || (item.id == 0 && item.text.empty()));
    // The children must be read before the end flag is tested, since a submenu can itself be the
    // last item of its level.
    if (item.popup && !ReadClassic(r, depth + 1, item.children)) return false;
    items.push_back(std::move(item));
    if ((flags & kEnd) != 0) return true;
  }
}

bool ReadExtended(ByteReader& r, int depth, std::vector<MenuTemplateItem>& items) {
  if (depth > kMaxMenuDepth) return false;
  for (;;) {
    MenuTemplateItem item;
    uint16_t resInfo = 0;
    // Items start on 4-byte boundaries, but a text may end between them.
    if (!r.Align(4) || !r.U32(item.type) || !r.U32(item.state) || !r.U32(item.id) ||
        !r.U16(resInfo) || !r.Text(item.text)) {
      return false;
    }
    item.popup = (resInfo & kExPopup) != 0;
    item.separator = (item.type & kSeparator) != 0;
    // Only a submenu has a help id, aligned again because it follows the text.
    if (item.popup) {
      if (!r.Align(4) || !r.U32(item.helpId)) return false;
      if (!ReadExtended(r, depth + 1, item.children)) return false;
    }
    items.push_back(std::move(item));
    if ((resInfo & kExEnd) != 0) return true;
  }
}

void WriteClassic(ByteWriter& w, const std::vector<MenuTemplateItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuTemplateItem& item = items[i];
    uint16_t flags = static_cast<uint16_t>(item.type & ~static_cast<uint32_t>(kPopup | kEnd));
    if (item.popup) flags |= kPopup;
    if (i + 1 == items.size()) flags |= kEnd;
    w.U16(flags);
    if (!item.popup) w.U16(static_cast<uint16_t>(item.id));
    w.Text(item.text);
    if (item.popup) WriteClassic(w, item.children);
  }
}

void WriteExtended(ByteWriter& w, const std::vector<MenuTemplateItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuTemplateItem& item = items[i];
    w.Align(4);
    w.U32(item.type);
    w.U32(item.state);
    w.U32(item.id);
    uint16_t resInfo = item.popup ? kExPopup : 0;
    if (i + 1 == items.size()) resInfo |= kExEnd;
    w.U16(resInfo);
    w.Text(item.text);
    if (item.popup) {
      w.Align(4);
      w.U32(item.helpId);
      WriteExtended(w, item.children);
    }
  }
}

}  // namespace

bool ParseMenuTemplate(const uint8_t* data, size_t size, MenuTemplate& out) {
  ByteReader r(data, size);
  MenuTemplate m;
  uint16_t version = 0, offset = 0;
  if (!r.U16(version) || !r.U16(offset)) return false;
  if (version == 1) {
    m.extended = true;
    // The offset counts from behind its own word, at byte 4. The smallest value allowed, 4, leads
    // to byte 8, right behind the help id.
    if (offset < 4 || !r.U32(m.helpId) || !r.Seek(static_cast<size_t>(offset) + 4)) return false;
    // A header without items is a valid empty menu; ReadExtended would fail on it, as it expects
    // at least one item.
    if (r.Remaining() == 0) {
      out = std::move(m);
      return true;
    }
    if (!ReadExtended(r, 0, m.items)) return false;
  } else if (version == 0) {
    if (!r.Skip(offset)) return false;
    if (r.Remaining() == 0) {
      out = std::move(m);
      return true;
    }
    if (!ReadClassic(r, 0, m.items)) return false;
  } else {
    return false;
  }
  out = std::move(m);
  return true;
}

std::vector<uint8_t> WriteMenuTemplate(const MenuTemplate& m) {
  ByteWriter w;
  if (m.extended) {
    w.U16(1);
    // Items follow the help id directly, at byte 8, which is already aligned.
    w.U16(4);
    w.U32(m.helpId);
    WriteExtended(w, m.items);
  } else {
    w.U16(0);
    w.U16(0);
    WriteClassic(w, m.items);
  }
  return std::move(w.Bytes());
}

}  // namespace kvp::res
