#pragma once
#include "textbarcode/commands/CKVCreateTool.h"

class IKVDbText;
class IKVDocument;

class CKVCreateTextCmd : public KV::tb::CKVCreateTool {
 public:
  CKVCreateTextCmd();
  // Places a text (or its outlines) at the pressed point; 1 when anything
  // was placed.
  short OnMouseDown(long button, long flags, long x, long y) override;

 private:
  // A new text, set up in the dialog when the setting asks for it; null
  // when the user cancelled.
  IKVDbText* MakeText(bool withDialog) const;
  // The rectangle the user drags, given to the text; false on a cancel.
  static bool TrackRectangle(IKVDocument* document, IKVDbText* text);
};
