#pragma once
// The content of a text or barcode: a common text of lines, a serial number,
// the date and time in a format, an entry of a replace list, or a DXF
// multi-line text with a font per line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IKVStream;

class CKVTextContext {
 public:
  enum KIND : int32_t {
    KVCOMMONTEXT = 0,
    KVSERIALNUMBER = 1,
    KVDATETIME = 2,
    KVREPLACELIST = 3,
    KVDXFTEXT = 4,
  };

  CKVTextContext() = default;

  void SetCommonText(const std::u16string& text);
  void SetSerialNum(const std::u16string& prefix, const std::u16string& number,
                    const std::u16string& suffix, int step);
  void SetTimeFormat(const std::u16string& format);
  void SetReplaceText(const std::vector<std::u16string>& entries);
  void SetDxfText(const std::u16string& text);

  bool IsVariant() const;
  int GetKind() const { return kind_; }
  // false: common text; true: the variable kind last set (serial number
  // when none was).
  void SetVariant(bool on);
  void GetSerialNum(std::u16string& prefix, std::u16string& number, std::u16string& suffix,
                    int& step) const;
  void GetTimeFormat(std::u16string& format) const { format = timeFormat_; }
  // Appends the entries to list.
  void GetReplaceText(std::vector<std::u16string>& list, int& value) const;
  int GetReplaceIndex() const { return replaceIndex_; }

  bool GetLineCount(int& n) const;
  bool GetCharCount(int line, int& n) const;
  bool GetChar(int line, int index, char16_t& c) const;
  // Empty names and kind 0 for a line without an entry.
  void GetLineFont(int line, std::u16string& face, std::u16string& bigFace, int& kind) const;
  // The content as narrow text in the system code page.
  bool GetText(std::string& text) const;

  bool FireNext();

  // Every field but the last variable kind.
  std::unique_ptr<CKVTextContext> Clone() const;
  bool Write(IKVStream* stream) const;
  // False on a short record or a count beyond the bytes; the context is then
  // unchanged.
  bool Read(IKVStream* stream);

 private:
  // The text shown for the variable kinds (one line).
  std::u16string VariableText() const;
  const std::u16string* LineAt(int line) const;
  void ClampReplaceIndex();

  int32_t step_ = 0;
  std::u16string prefix_;
  std::u16string suffix_;
  std::u16string number_;
  std::u16string timeFormat_;
  std::u16string currentText_;
  std::vector<std::u16string> replaceList_;
  int32_t replaceIndex_ = 0;
  int32_t replaceValue_ = 0;
  std::vector<std::u16string> lineFaces_;
  std::vector<std::u16string> lineBigFaces_;
  std::vector<int32_t> lineFontKinds_;
  std::vector<std::u16string> lines_;
  int32_t kind_ = KVCOMMONTEXT;
  int32_t lastVariantKind_ = -1;
};
