#pragma once
// The language of the resources that the library shows: English (1033) by
// default, Chinese (2052) selectable. A process setting.
#include <cstdint>

namespace kvp {

uint16_t GetResourceLanguage();
void SetResourceLanguage(uint16_t language);

}  // namespace kvp
