/*
 * Stateless helpers that turn ids, numbers and strings into what the host's property sheet takes,
 * and back. FindItem and ItemAt are inverse lookups between a list's text and its position, with
 * -1 and the empty string standing for no match.
 */
#include "textbarcode/property/KVPropertyRows.h"

#include <cstring>

#include "database/property/IKVPropertyEditManager.h"
#include "foundation/resources/KVResourceManager.h"
#include "foundation/util/KVCharConversion.h"
#include "platform/text/KVNumbers.h"

namespace KV::tb {

std::string Label(unsigned id) { return KV::GetResourceManager().GetResourceString(id); }

std::vector<std::string> Labels(std::initializer_list<unsigned> ids) {
  std::vector<std::string> texts;
  texts.reserve(ids.size());
  for (unsigned id : ids) texts.push_back(Label(id));
  return texts;
}

// Four decimals are kept even when they are zero: 2.5 becomes "2.5000".
std::string Fixed(double value) { return kvp::FormatFixed(value, 4); }

std::string Count(long value) { return kvp::FormatInt(value); }

int FindItem(const std::vector<std::string>& items, const char* text) {
  // Comparing a std::string with a null pointer is undefined, so null is answered first.
  if (text == nullptr) return -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

std::string ItemAt(const std::vector<std::string>& items, long index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return std::string();
  return items[static_cast<size_t>(index)];
}

// The pointer array borrows the characters of items and is gone on return, as is the label text.
// An empty list is passed as a null pointer with a count of 0.
void AddList(IKVPropertyEditManager& manager, const std::string& page, const char* key,
             unsigned label, const std::vector<std::string>& items, const std::string& current) {
  std::vector<const char*> pointers;
  pointers.reserve(items.size());
  for (const std::string& item : items) pointers.push_back(item.c_str());
  manager.AddList(page.c_str(), key, Label(label).c_str(),
                  pointers.empty() ? nullptr : pointers.data(), static_cast<long>(pointers.size()),
                  current.c_str());
}

// A null text gives an empty string, so callers may pass a row's value unchecked.
std::u16string Wide(const char* text) {
  std::u16string wide;
  if (text != nullptr) KV::GetWideByteChar(text, wide);
  return wide;
}

std::u16string Wide(const std::string& text) { return Wide(text.c_str()); }

std::string Narrow(const std::u16string& text) {
  std::string narrow;
  KV::GetMultiByteChar(text.c_str(), narrow);
  return narrow;
}

}  // namespace KV::tb
