#pragma once
// The small pieces every property sheet uses: labels from the string table,
// numbers in the sheets' formats, lists handed to the host's sheet, texts
// between the entity's UTF-16 and the sheet's narrow text.
#include <string>
#include <vector>

class IKVPropertyEditManager;

namespace KV::tb {

// Angles are shown in degrees and stored in radians.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The string-table text of id.
std::string Label(unsigned id);
// The texts of the ids, in order.
std::vector<std::string> Labels(std::initializer_list<unsigned> ids);
// "%.4f" and "%d".
std::string Fixed(double value);
std::string Count(long value);
// The position of the first item equal to text; -1 for none.
int FindItem(const std::vector<std::string>& items, const char* text);
// The item at index, empty when there is none.
std::string ItemAt(const std::vector<std::string>& items, long index);

void AddList(IKVPropertyEditManager& manager, const std::string& page, const char* key,
             unsigned label, const std::vector<std::string>& items, const std::string& current);

// Narrow text in the system code page to UTF-16 and back.
std::u16string Wide(const char* text);
std::u16string Wide(const std::string& text);
std::string Narrow(const std::u16string& text);

}  // namespace KV::tb
