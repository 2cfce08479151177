#pragma once
// Menu templates in the classic (MENUITEMTEMPLATE) and the extended
// (MENUEX_TEMPLATE_ITEM) layouts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvp::res {

struct MenuTemplateItem {
  // Classic: MF_* option flags (without MF_POPUP and MF_END); extended: MFT_* type.
  uint32_t type = 0;
  uint32_t state = 0;  // extended only
  uint32_t id = 0;     // 16-bit in the classic layout; 0 for a submenu there
  uint32_t helpId = 0; // extended submenus only
  bool popup = false;
  bool separator = false;
  std::u16string text;
  std::vector<MenuTemplateItem> children;
};

struct MenuTemplate {
  bool extended = false;
  uint32_t helpId = 0;
  std::vector<MenuTemplateItem> items;
};

// Submenus nest at most this deep.
constexpr int kMaxMenuDepth = 32;

// False for a truncated or malformed template; out is left unchanged then.
bool ParseMenuTemplate(const uint8_t* data, size_t size, MenuTemplate& out);
std::vector<uint8_t> WriteMenuTemplate(const MenuTemplate& menu);

}  // namespace kvp::res
