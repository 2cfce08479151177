/*
 * Keeps menus in memory as ordered item lists behind checked handles. A call that takes a handle
 * turns it into a shared Menu through one process-wide table; calls that address an item by
 * position or command go through Locate, which yields the owning menu and an index. MakeItem
 * completes an item before a list changes, so a refused submenu leaves the menu as it was. Items
 * hold submenus only by handle, so whoever drops such an item has to destroy the submenu
 * explicitly.
 */
#include "platform/win/KVMenus.h"

#include <memory>
#include <vector>

#include "platform/text/KVCodePage.h"
#include "platform/win/KVHandleTable.h"

namespace kvp {
namespace {

struct MenuItem {
  UINT flags = 0;  // MF_* without MF_BYPOSITION
  UINT id = 0;
  HMENU subMenu = nullptr;
  std::string text;
};

struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

win::HandleTable<Menu, HMENU>& TheMenus() {
  static win::HandleTable<Menu, HMENU> menus(0x20010);
  return menus;
}

std::shared_ptr<Menu> Find(HMENU menu) { return TheMenus().Find(menu); }

HMENU Create(bool popup) {
  auto menu = std::make_shared<Menu>();
  menu->popup = popup;
  return TheMenus().Add(std::move(menu));
}

// The menu and index of an item by position or, recursively, by command.
bool Locate(HMENU menu, UINT item, UINT flags, std::shared_ptr<Menu>& owner, size_t& index,
            int depth = 0) {
  const std::shared_ptr<Menu> m = Find(menu);
  // The depth limit ends the search in a menu that contains itself, directly or through a submenu.
  if (!m || depth > res::kMaxMenuDepth) return false;
  if ((flags & MF_BYPOSITION) != 0) {
    // A position equal to the item count is refused as well; InsertMenu relies on this to turn it
    // into an append.
    if (item >= m->items.size()) return false;
    owner = m;
    index = item;
    return true;
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    // Popup items are skipped as matches because their id is only a marker. The search is depth
    // first, so a command inside an earlier submenu wins over the same id later in this menu.
    if ((it.flags & MF_POPUP) == 0 && it.id == item) {
      owner = m;
      index = i;
      return true;
    }
    if ((it.flags & MF_POPUP) != 0 && Locate(it.subMenu, item, flags, owner, index, depth + 1)) return true;
  }
  return false;
}

bool MakeItem(UINT flags, uintptr_t idOrSubMenu, const std::string& text, MenuItem& item) {
  // MF_BYPOSITION tells how the caller addressed an item and is no state of the item, so it must
  // not show up in GetMenuState.
  item.flags = flags & ~MF_BYPOSITION;
  item.text = (flags & MF_SEPARATOR) != 0 ? std::string() : text;
  if ((flags & MF_POPUP) != 0) {
    item.subMenu = reinterpret_cast<HMENU>(idOrSubMenu);
    if (!IsMenu(item.subMenu)) return false;
    // The marker that GetMenuItemID hands out for a submenu.
    item.id = 0xFFFFFFFFu;
  } else {
    item.id = (flags & MF_SEPARATOR) != 0 ? 0 : static_cast<UINT>(idOrSubMenu);
  }
  return true;
}

// Fills menu from template items, each popup completed before it is appended to its parent. A
// popup nested past the depth limit is still appended, but stays empty.
void Build(HMENU menu, const std::vector<res::MenuTemplateItem>& items, int depth) {
  if (depth > res::kMaxMenuDepth) return;
  for (const res::MenuTemplateItem& t : items) {
    const std::string text = Utf16ToNarrow(t.text);
    if (t.popup) {
      HMENU sub = CreatePopupMenu();
      Build(sub, t.children, depth + 1);
      AppendMenu(menu, MF_POPUP, reinterpret_cast<uintptr_t>(sub), text);
    } else if (t.separator) {
      AppendMenu(menu, MF_SEPARATOR, 0, std::string());
    } else {
      // Only these three state bits are taken over from the template's type; its other bits are
      // dropped.
      AppendMenu(menu, MF_STRING | (t.type & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), t.id, text);
    }
  }
}

}  // namespace

HMENU CreateMenu() { return Create(false); }
HMENU CreatePopupMenu() { return Create(true); }

bool DestroyMenu(HMENU menu) {
  const std::shared_ptr<Menu> m = Find(menu);
  if (!m) return false;
  // The handle goes before the submenus are visited, so a menu reached again through its own
  // descendants is no longer found and the recursion ends. The shared pointer m keeps the items
  // alive for the loop.
  TheMenus().Remove(menu);
  for (const MenuItem& item : m->items) {
    if ((item.flags & MF_POPUP) != 0) DestroyMenu(item.subMenu);
  }
  return true;
}

bool IsMenu(HMENU menu) { return static_cast<bool>(Find(menu)); }

bool AppendMenu(HMENU menu, UINT flags, uintptr_t idOrSubMenu, const std::string& text) {
  const std::shared_ptr<Menu> m = Find(menu);
  MenuItem item;
  if (!m || !MakeItem(flags, idOrSubMenu, text, item)) return false;
  m->items.push_back(std::move(item));
  return true;
}

bool InsertMenu(HMENU menu, UINT position, UINT flags, uintptr_t idOrSubMenu,
                const std::string& text) {
  std::shared_ptr<Menu> owner;
  size_t index = 0;
  MenuItem item;
  if (!MakeItem(flags, idOrSubMenu, text, item)) return false;
  // The new item goes in front of the one found, and a command found in a submenu makes that
  // submenu the owner. With three items, position 7 is not found, so index becomes 3 and the item
  // lands at the end.
  if (!Locate(menu, position, flags, owner, index)) {
    // Past the end (or an unknown command): appended, as the system does.
    owner = Find(menu);
    if (!owner) return false;
    index = owner->items.size();
  }
  owner->items.insert(owner->items.begin() + static_cast<long>(index), std::move(item));
  return true;
}

bool ModifyMenu(HMENU menu, UINT position, UINT flags, uintptr_t idOrSubMenu,
                const std::string& text) {
  std::shared_ptr<Menu> owner;
  size_t index = 0;
  if (!Locate(menu, position, flags, owner, index)) return false;
  MenuItem item;
  if (!MakeItem(flags, idOrSubMenu, text, item)) return false;
  MenuItem& old = owner->items[index];
  // A replaced submenu would be unreachable, so it is destroyed, unless the new item carries the
  // same handle. A new item without MF_POPUP has a null subMenu and therefore always differs.
  if ((old.flags & MF_POPUP) != 0 && old.subMenu != item.subMenu) DestroyMenu(old.subMenu);
  old = std::move(item);
  return true;
}

bool DeleteMenu(HMENU menu, UINT position, UINT flags) {
  std::shared_ptr<Menu> owner;
  size_t index = 0;
  if (!Locate(menu, position, flags, owner, index)) return false;
  // Copied because erase destroys the element, while its submenu handle is still needed
  // afterwards.
  const MenuItem old = owner->items[index];
  owner->items.erase(owner->items.begin() + static_cast<long>(index));
  if ((old.flags & MF_POPUP) != 0) DestroyMenu(old.subMenu);
  return true;
}

int32_t GetMenuItemCount(HMENU menu) {
  const std::shared_ptr<Menu> m = Find(menu);
  return m ? static_cast<int32_t>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int32_t position) {
  const std::shared_ptr<Menu> m = Find(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0xFFFFFFFFu;
  return m->items[static_cast<size_t>(position)].id;
}

HMENU GetSubMenu(HMENU menu, int32_t position) {
  const std::shared_ptr<Menu> m = Find(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  const MenuItem& item = m->items[static_cast<size_t>(position)];
  // A command or separator gives null, just as a bad position does, so the caller can't tell them
  // apart by this result.
  return (item.flags & MF_POPUP) != 0 ? item.subMenu : nullptr;
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
  std::shared_ptr<Menu> owner;
  size_t index = 0;
  if (!Locate(menu, item, flags, owner, index)) return std::string();
  return owner->items[index].text;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::shared_ptr<Menu> owner;
  size_t index = 0;
  if (!Locate(menu, item, flags, owner, index)) return 0xFFFFFFFFu;
  return owner->items[index].flags;
}

// The caller owns the returned handle; one DestroyMenu on it also frees the submenus built here.
HMENU LoadMenuIndirect(const res::MenuTemplate& menu) {
  HMENU result = CreateMenu();
  Build(result, menu.items, 0);
  return result;
}

}  // namespace kvp
