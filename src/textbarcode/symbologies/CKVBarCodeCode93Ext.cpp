/*
 * Expands m_strText into Code 93 characters and computes both check characters over that
 * expansion. Drawing is left to the inherited BuildPattern, which needs no knowledge of the
 * entered text.
 */
#include "textbarcode/symbologies/CKVBarCodeCode93Ext.h"

#include "textbarcode/symbologies/KVBarCodePatterns.h"
#include "textbarcode/symbologies/KVCode39Characters.h"

bool CKVBarCodeCode93Ext::Encode(std::vector<IKVGeCurve*>* out) {
  std::string working = KV::code39::ExpandFullAscii(m_strText, KV::g_strCode93FullAscii);
  working += CheckChars(working);
  return EncodeWorkingText(working, working, out);
}

std::string CKVBarCodeCode93Ext::CheckString(const char* text) {
  return KV::code39::KeepAscii(text);
}
