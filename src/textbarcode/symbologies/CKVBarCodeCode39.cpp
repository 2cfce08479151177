/*
 * Encodes the normalised text between the start and stop patterns. The optional check character
 * joins the working text, so it is both drawn and shown.
 */
#include "textbarcode/symbologies/CKVBarCodeCode39.h"

#include "textbarcode/symbologies/KVCode39Characters.h"

bool CKVBarCodeCode39::Encode(std::vector<IKVGeCurve*>* out) {
  std::string working = m_strText;
  // CheckChar sees the text before the check character is added.
  if (m_bCheckCode) working += KV::code39::CheckChar(working);
  return EncodeWorkingText(working, working, out);
}

std::string CKVBarCodeCode39::CheckString(const char* text) { return KV::code39::Normalise(text); }

std::string CKVBarCodeCode39::BuildPattern(const std::string& text) {
  std::string data;
  data.reserve(text.size() * 13);
  for (char c : text) data += KV::code39::CharPattern(c);
  return FramePattern(KV::code39::kStart, data, KV::code39::kStop);
}
