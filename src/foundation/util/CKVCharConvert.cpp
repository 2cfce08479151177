/*
 * Both conversions build the whole result in a local string first and replace the held buffer only
 * on success, so a failed call leaves the earlier pointer valid.
 */
#include "foundation/util/CKVCharConvert.h"

#include <string>

#include "platform/text/KVCodePage.h"

CKVCharConvert::CKVCharConvert() = default;

CKVCharConvert::~CKVCharConvert() = default;

const char* CKVCharConvert::WCharToChar(const char16_t* text) {
  std::string narrow;
  if (text == nullptr || !kvp::TryUtf16ToNarrow(text, 0, narrow)) return nullptr;
  // make_unique zero-fills the array, so the extra element is already the terminator that copy
  // does not write.
  auto buffer = std::make_unique<char[]>(narrow.size() + 1);
  narrow.copy(buffer.get(), narrow.size());
  narrow_ = std::move(buffer);
  return narrow_.get();
}

const char16_t* CKVCharConvert::CharToWChar(const char* text) {
  std::u16string wide;
  if (text == nullptr || !kvp::TryNarrowToUtf16(text, 0, wide)) return nullptr;
  auto buffer = std::make_unique<char16_t[]>(wide.size() + 1);
  wide.copy(buffer.get(), wide.size());
  wide_ = std::move(buffer);
  return wide_.get();
}
