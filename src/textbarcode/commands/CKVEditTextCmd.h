#pragma once
class IKVApplication;
class IKVDbText;

class CKVEditTextCmd {
 public:
  void OnCreate(IKVApplication* app) { app_ = app; }
  // Opens the text setting dialog for the selected text, if there is one.
  void OnClick();
  // The one selected entity of the active document when it is a text;
  // null otherwise.
  IKVDbText* SelectedText() const;

 private:
  IKVApplication* app_ = nullptr;
};
