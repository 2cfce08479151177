#pragma once
// Menus of the headless window system: items by position, each a command
// (with its id), a separator or a submenu. Handles are checked: a destroyed
// menu's handle is refused.
#include <cstdint>
#include <string>

#include "platform/KVWinTypes.h"
#include "platform/res/KVResMenu.h"
#include "platform/win/KVWinConstants.h"

namespace kvp {

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and all its submenus.
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);

// flags: MF_STRING, MF_SEPARATOR or MF_POPUP (idOrSubMenu then holds the
// submenu's handle, which the menu then owns), with MF_GRAYED, MF_CHECKED...
bool AppendMenu(HMENU menu, UINT flags, uintptr_t idOrSubMenu, const std::string& text);
bool InsertMenu(HMENU menu, UINT position, UINT flags, uintptr_t idOrSubMenu,
                const std::string& text);
// Replaces an item (MF_BYPOSITION or MF_BYCOMMAND). With MF_POPUP and the
// item's own submenu, only the text changes.
bool ModifyMenu(HMENU menu, UINT position, UINT flags, uintptr_t idOrSubMenu,
                const std::string& text);
// Removes an item; a removed submenu is destroyed.
bool DeleteMenu(HMENU menu, UINT position, UINT flags);

// -1 for a handle that is no menu.
int32_t GetMenuItemCount(HMENU menu);
// The command id; 0 for a separator; 0xFFFFFFFF for a submenu or a bad position.
UINT GetMenuItemID(HMENU menu, int32_t position);
HMENU GetSubMenu(HMENU menu, int32_t position);
std::string GetMenuString(HMENU menu, UINT item, UINT flags);
// The item's flags (MF_POPUP, MF_SEPARATOR, MF_GRAYED, ...); 0xFFFFFFFF when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Builds a menu from a classic or extended menu template.
HMENU LoadMenuIndirect(const res::MenuTemplate& menu);

}  // namespace kvp
