/*
 * Expands m_strText into Code 39 characters and draws them with the inherited BuildPattern. The
 * check character is computed over the expansion, not the entered text.
 */
#include "textbarcode/symbologies/CKVBarCodeCode39Ext.h"

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVCode39Characters.h"

bool CKVBarCodeCode39Ext::Encode(std::vector<IKVGeCurve*>* out) {
  std::string working = KV::code39::ExpandFullAscii(m_strText, KV::g_strCode39FullAscii);
  if (m_bCheckCode) working += KV::code39::CheckChar(working);
  return EncodeWorkingText(working, m_strText, out);
}

std::string CKVBarCodeCode39Ext::CheckString(const char* text) {
  return KV::code39::KeepAscii(text);
}
