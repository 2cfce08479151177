#pragma once
// A resource type or name, or a dialog field that is "a text or an ordinal":
// either a 16-bit number or a UTF-16 text.
#include <cstdint>
#include <string>

namespace kvp::res {

struct ResName {
  bool isId = true;
  uint16_t id = 0;
  std::u16string text;

  static ResName Id(uint16_t value) { return ResName{true, value, {}}; }
  static ResName Text(std::u16string value) { return ResName{false, 0, std::move(value)}; }
  bool operator==(const ResName& o) const {
    return isId == o.isId && (isId ? id == o.id : text == o.text);
  }
  bool operator!=(const ResName& o) const { return !(*this == o); }
};

// Resource types.
constexpr uint16_t kTypeCursor = 1;
constexpr uint16_t kTypeBitmap = 2;
constexpr uint16_t kTypeMenu = 4;
constexpr uint16_t kTypeDialog = 5;
constexpr uint16_t kTypeString = 6;

// Languages.
constexpr uint16_t kLangNeutral = 0;
constexpr uint16_t kLangEnglishUS = 1033;
constexpr uint16_t kLangChinesePRC = 2052;

}  // namespace kvp::res
