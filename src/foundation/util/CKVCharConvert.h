#pragma once
// Converter between UTF-16 and narrow text in the system code page that owns
// its results: a result stays valid until the next conversion of the same
// kind or the converter's destruction.
#include <memory>

class CKVCharConvert {
 public:
  CKVCharConvert();
  virtual ~CKVCharConvert();
  CKVCharConvert(const CKVCharConvert&) = delete;
  CKVCharConvert& operator=(const CKVCharConvert&) = delete;

  // Null when the conversion fails; the previous result then stays.
  const char* WCharToChar(const char16_t* text);
  const char16_t* CharToWChar(const char* text);

 private:
  std::unique_ptr<char[]> narrow_;
  std::unique_ptr<char16_t[]> wide_;
};
