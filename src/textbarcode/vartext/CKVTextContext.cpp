/*
 * Holds the content selected by kind_ and answers line, character and font queries from it. Common
 * and DXF texts are stored already cut into lines_, while the variable kinds are built on demand
 * as one line by VariableText. The variable setters leave the fields of the other kinds alone, so
 * SetVariant can switch away and back without losing them. FireNext moves a serial number, time or
 * list on to its next value, and Write and Read must keep the same field order.
 */
#include "textbarcode/vartext/CKVTextContext.h"

#include <algorithm>

#include "platform/text/KVCodePage.h"
#include "textbarcode/KVWideText.h"
#include "textbarcode/vartext/KVDxfText.h"
#include "textbarcode/vartext/KVSerialNumber.h"
#include "textbarcode/vartext/KVTimeFormat.h"

using KV::tb::GetWide;
using KV::tb::GetWideList;
using KV::tb::PutWide;
using KV::tb::PutWideList;

// The text is cut at every carriage return, and the character after it (the
// line feed of a pair) is skipped; text after the last cut is a last line.
void CKVTextContext::SetCommonText(const std::u16string& text) {
  kind_ = KVCOMMONTEXT;
  lines_.clear();
  size_t start = 0;
  for (size_t at = text.find(u'\r'); at != std::u16string::npos; at = text.find(u'\r', start)) {
    lines_.push_back(text.substr(start, at - start));
    // "AB\r\nCD" is cut at 2 and goes on at 4, giving "AB" and "CD". For "AB\r" the sum 4 is
    // limited to the size 3, and no further line follows.
    start = std::min(text.size(), at + 2);
  }
  if (start < text.size()) lines_.push_back(text.substr(start));
}

void CKVTextContext::SetSerialNum(const std::u16string& prefix, const std::u16string& number,
                                  const std::u16string& suffix, int step) {
  // The kind is also remembered in lastVariantKind_, which is how SetVariant(true) finds it again
  // after a switch to common text.
  kind_ = lastVariantKind_ = KVSERIALNUMBER;
  step_ = step;
  prefix_ = prefix;
  number_ = number;
  suffix_ = suffix;
}

void CKVTextContext::SetTimeFormat(const std::u16string& format) {
  kind_ = lastVariantKind_ = KVDATETIME;
  timeFormat_ = format;
  // The time is fixed here and stays the same for all queries until FireNext formats it again, so
  // counts and characters read one after the other agree.
  currentText_ = KV::tb::FormatNow(timeFormat_);
}

void CKVTextContext::SetReplaceText(const std::vector<std::u16string>& entries) {
  kind_ = lastVariantKind_ = KVREPLACELIST;
  replaceList_ = entries;
  // The index survives from the previous list and may lie beyond a shorter one: index 4 with three
  // new entries becomes 2.
  ClampReplaceIndex();
}

void CKVTextContext::SetDxfText(const std::u16string& text) {
  kind_ = KVDXFTEXT;
  lines_.clear();
  // Entry i of the three font vectors belongs to line i, so they are cleared and filled together
  // with lines_.
  lineFaces_.clear();
  lineBigFaces_.clear();
  lineFontKinds_.clear();
  for (KV::tb::KVDxfLine& line : KV::tb::ParseDxfText(text)) {
    lines_.push_back(std::move(line.text));
    lineFaces_.push_back(std::move(line.face));
    lineBigFaces_.push_back(std::move(line.bigFace));
    lineFontKinds_.push_back(line.kind);
  }
}

bool CKVTextContext::IsVariant() const {
  return kind_ == KVSERIALNUMBER || kind_ == KVDATETIME || kind_ == KVREPLACELIST;
}

void CKVTextContext::SetVariant(bool on) {
  if (!on) {
    kind_ = KVCOMMONTEXT;
  } else {
    kind_ = lastVariantKind_ >= 0 ? lastVariantKind_ : KVSERIALNUMBER;
  }
}

void CKVTextContext::GetSerialNum(std::u16string& prefix, std::u16string& number,
                                  std::u16string& suffix, int& step) const {
  prefix = prefix_;
  number = number_;
  suffix = suffix_;
  step = step_;
}

void CKVTextContext::GetReplaceText(std::vector<std::u16string>& list, int& value) const {
  list.insert(list.end(), replaceList_.begin(), replaceList_.end());
  value = replaceValue_;
}

// The replace index always names an entry of the list (0 for an empty one).
void CKVTextContext::ClampReplaceIndex() {
  const int32_t last = static_cast<int32_t>(replaceList_.size()) - 1;
  // For an empty list last is -1; raising the upper bound to 0 keeps it from falling below the
  // lower one, which std::clamp requires.
  replaceIndex_ = std::clamp(replaceIndex_, 0, std::max(last, 0));
}

std::u16string CKVTextContext::VariableText() const {
  switch (kind_) {
    case KVSERIALNUMBER: return prefix_ + number_ + suffix_;
    case KVDATETIME: return currentText_;
    case KVREPLACELIST:
      // The index needs no test against the size, because SetReplaceText and Read clamp it and
      // FireNext stops at the last entry.
      return replaceList_.empty() ? std::u16string()
                                  : replaceList_[static_cast<size_t>(replaceIndex_)];
    default: return std::u16string();
  }
}

const std::u16string* CKVTextContext::LineAt(int line) const {
  if (line < 0 || static_cast<size_t>(line) >= lines_.size()) return nullptr;
  return &lines_[static_cast<size_t>(line)];
}

bool CKVTextContext::GetLineCount(int& n) const {
  // A variable kind counts as one line even when its text is empty.
  n = IsVariant() ? 1 : static_cast<int>(lines_.size());
  return true;
}

bool CKVTextContext::GetCharCount(int line, int& n) const {
  if (IsVariant()) {
    // The line number is not looked at for variable kinds. Counts are UTF-16 units, so a character
    // outside the basic plane counts as two.
    n = static_cast<int>(VariableText().size());
    return true;
  }
  const std::u16string* text = LineAt(line);
  if (text == nullptr) return false;
  n = static_cast<int>(text->size());
  return true;
}

bool CKVTextContext::GetChar(int line, int index, char16_t& c) const {
  // VariableText returns by value; this local keeps the string alive while text points to it.
  std::u16string variable;
  const std::u16string* text = nullptr;
  if (IsVariant()) {
    if (kind_ == KVSERIALNUMBER && line != 0) return false;
    variable = VariableText();
    text = &variable;
  } else {
    text = LineAt(line);
  }
  if (text == nullptr || index < 0 || static_cast<size_t>(index) >= text->size()) return false;
  c = (*text)[static_cast<size_t>(index)];
  return true;
}

void CKVTextContext::GetLineFont(int line, std::u16string& face, std::u16string& bigFace,
                                 int& kind) const {
  face.clear();
  bigFace.clear();
  kind = 0;
  if (line < 0) return;
  const size_t i = static_cast<size_t>(line);
  if (i < lineFaces_.size()) face = lineFaces_[i];
  if (i < lineBigFaces_.size()) bigFace = lineBigFaces_[i];
  // A DXF line that names no font has the stored kind -1, which differs from the 0 given for a
  // line without an entry.
  if (i < lineFontKinds_.size()) kind = lineFontKinds_[i];
}

bool CKVTextContext::GetText(std::string& text) const {
  std::u16string wide;
  if (kind_ == KVCOMMONTEXT) {
    for (size_t i = 0; i < lines_.size(); ++i) {
      // The pair goes between lines and not after the last one: lines A and B give "A\r\nB".
      if (i > 0) wide += u"\r\n";
      wide += lines_[i];
    }
  } else if (kind_ != KVDXFTEXT) {
    wide = VariableText();
  }
  text = kvp::Utf16ToNarrow(wide);
  return true;
}

bool CKVTextContext::FireNext() {
  switch (kind_) {
    case KVSERIALNUMBER:
      // With a step of 0 the number could not change, so the answer is false, as at the end of a
      // replace list.
      if (step_ == 0) return false;
      number_ = KV::tb::IncreaseSerialNumber(number_, step_);
      return true;
    case KVDATETIME:
      currentText_ = KV::tb::FormatNow(timeFormat_);
      return true;
    case KVREPLACELIST:
      // At the last entry the index stays there.
      if (replaceList_.empty() ||
          static_cast<size_t>(replaceIndex_) + 1 >= replaceList_.size()) {
        return false;
      }
      ++replaceIndex_;
      return true;
    case KVDXFTEXT: return true;
    default: return false;
  }
}

std::unique_ptr<CKVTextContext> CKVTextContext::Clone() const {
  auto copy = std::make_unique<CKVTextContext>(*this);
  // A clone switched to common text and back comes up as a serial number, unless one of the
  // variable setters was called on it in between.
  copy->lastVariantKind_ = -1;
  return copy;
}

// Record: step, prefix, suffix, number, time format, current text, replace
// index, second replace value, kind, lines, replace entries.
bool CKVTextContext::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  // The chain stops at the first failed write, so a false answer can leave part of a record in the
  // stream.
  return KV::Put(stream, step_) && PutWide(stream, prefix_) && PutWide(stream, suffix_) &&
         PutWide(stream, number_) && PutWide(stream, timeFormat_) &&
         PutWide(stream, currentText_) && KV::Put(stream, replaceIndex_) &&
         KV::Put(stream, replaceValue_) && KV::Put(stream, kind_) &&
         PutWideList(stream, lines_) && PutWideList(stream, replaceList_);
}

// The context becomes a new one with the record's fields.
bool CKVTextContext::Read(IKVStream* stream) {
  if (stream == nullptr) return false;
  // The fields go into a separate object that replaces this one only after the last read
  // succeeded. Fields outside the record, such as the last variable kind, end up with their
  // defaults.
  CKVTextContext read;
  if (!(KV::Get(stream, read.step_) && GetWide(stream, read.prefix_) &&
        GetWide(stream, read.suffix_) && GetWide(stream, read.number_) &&
        GetWide(stream, read.timeFormat_) && GetWide(stream, read.currentText_) &&
        KV::Get(stream, read.replaceIndex_) && KV::Get(stream, read.replaceValue_) &&
        KV::Get(stream, read.kind_) && GetWideList(stream, read.lines_) &&
        GetWideList(stream, read.replaceList_))) {
    return false;
  }
  // A kind that is none of the five reads as a common text.
  if (read.kind_ < KVCOMMONTEXT || read.kind_ > KVDXFTEXT) read.kind_ = KVCOMMONTEXT;
  // The index comes from the stream and may not fit the list read with it; VariableText relies on
  // it being in range.
  read.ClampReplaceIndex();
  *this = std::move(read);
  return true;
}
