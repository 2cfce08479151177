#pragma once
// One text of a module's resources, side by side with the language file's value.
#include <cstdint>
#include <string>

struct ItemData {
  // String id, control id or command id; all bits set for a dialog caption
  // and for a menu item that opens a submenu.
  uint32_t id = 0;
  std::string section;
  std::string key;
  std::string fileText;
  std::string resourceText;
};
