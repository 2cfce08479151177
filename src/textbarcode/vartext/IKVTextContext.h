#pragma once
// The content of a text or barcode entity: a common text, a serial number,
// the date and time, a replace list or a DXF multi-line text. Entities keep
// their own copy, so the caller's context may change or go afterwards.
#include <memory>
#include <string>
#include <vector>

#include "platform/KVExport.h"

class CKVTextContext;

class KV_API IKVTextContext {
 public:
  IKVTextContext();
  virtual ~IKVTextContext();
  IKVTextContext(const IKVTextContext&) = delete;
  IKVTextContext& operator=(const IKVTextContext&) = delete;

  // Lines cut at carriage returns (a line feed after one is skipped).
  void SetCommonText(const char16_t* text);
  void SetSerialNum(const char16_t* prefix, const char16_t* number, const char16_t* suffix,
                    int step);
  // Formats the current local time into the shown text.
  void SetTimeFormat(const char16_t* format);
  void SetReplaceText(const std::vector<std::u16string>& entries);
  void SetDxfText(const char16_t* text);

  CKVTextContext* GetImpl() { return impl_.get(); }
  const CKVTextContext* GetImpl() const { return impl_.get(); }

 private:
  std::unique_ptr<CKVTextContext> impl_;
};
