#pragma once
// The command that opens the text setting dialog for the one selected text
// of the active document; the dialog applies the changes itself.
#include <memory>

#include "document/command/IKVCommand.h"

class CKVEditTextCmd;

class KV_API IKVEditTextCmd : public IKVCommand {
 public:
  IKVEditTextCmd();
  void OnCreate(IKVApplication* app) override;
  void OnClick() override;
  void Release() override;
  // True while the active document's selection is exactly one text.
  bool GetEnabled() override;
  bool GetChecked() override;
  int GetCategory(char* buffer) override;
  int GetName(char* buffer) override;
  IKVTool* GetTool() override;
  void* GetRawObject() override;
  virtual ~IKVEditTextCmd();

  CKVEditTextCmd* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVEditTextCmd> impl_;
};
