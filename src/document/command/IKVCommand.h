#pragma once
// A command: an action with a name and a category that the host's menus and
// buttons invoke. Implemented by the host and by the library's create
// commands; registered with IKVCmdManager, which owns it from then on.
#include "platform/KVExport.h"

class IKVApplication;
class IKVTool;

class KV_API IKVCommand {
 public:
  IKVCommand() = default;
  IKVCommand(const IKVCommand&) = delete;
  IKVCommand& operator=(const IKVCommand&) = delete;

  // Called by the host after registering the command.
  virtual void OnCreate(IKVApplication* app) = 0;
  virtual void OnClick() = 0;
  virtual void Release() = 0;
  // Whether the command (and its tool) may act now.
  virtual bool GetEnabled() = 0;
  virtual bool GetChecked() = 0;
  // Write the text zero-terminated, at most 19 characters.
  virtual int GetCategory(char* buffer) = 0;
  virtual int GetName(char* buffer) = 0;
  // The command's tool, or null for a command without one.
  virtual IKVTool* GetTool() = 0;
  virtual void* GetRawObject() = 0;

 protected:
  // Commands are ended with Release(), never deleted through the interface.
  virtual ~IKVCommand() = default;
};
