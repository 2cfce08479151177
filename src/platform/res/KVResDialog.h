#pragma once
// Dialog templates in the classic (DLGTEMPLATE) and the extended
// (DLGTEMPLATEEX) layouts; a template is extended when its second 16-bit
// word is 0xFFFF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/res/KVResName.h"

namespace kvp::res {

struct DialogItem {
  uint32_t helpId = 0;  // extended layout only
  uint32_t exStyle = 0;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t id = 0;    // 16-bit in the classic layout
  ResName className;  // a class atom (0x0080 button ... 0x0085 combo box) or a name
  ResName title;      // a text, or a resource number
  std::vector<uint8_t> creationData;
};

struct DialogTemplate {
  bool extended = false;
  uint32_t helpId = 0;
  uint32_t exStyle = 0;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  ResName menu = ResName::Text(u"");
  ResName className = ResName::Text(u"");
  std::u16string title;
  // Present when the style has DS_SETFONT.
  uint16_t pointSize = 0;
  uint16_t weight = 0;
  uint8_t italic = 0;
  uint8_t charset = 0;
  std::u16string face;
  std::vector<DialogItem> items;
};

bool IsExtendedDialogTemplate(const uint8_t* data, size_t size);
// False for a truncated or malformed template; out is left unchanged then.
bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate& out);
std::vector<uint8_t> WriteDialogTemplate(const DialogTemplate& dialog);

}  // namespace kvp::res
