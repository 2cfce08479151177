#pragma once
// The counting part of a serial number, increased like an odometer over
// digits and letters.
#include <string>

namespace KV::tb {

// Adds step to number: digits carry at 10, lower-case and upper-case ASCII
// letters at 26, from the last character to the first; any other character
// stops the walk and stays as it is, with what comes before it. A carry left
// at the end is dropped, so the number never grows longer. A negative step
// counts down the same way.
std::u16string IncreaseSerialNumber(const std::u16string& number, long long step);

}  // namespace KV::tb
