/*
 * Exported face of the command manager, which hides its containers behind one pointer so that
 * users of this header need only forward declarations. Copying is disabled because the
 * implementation, and with it the commands, has a single owner.
 */
#pragma once
// The registered commands with their ids, the current tool and the listeners;
// routes the drawing window's messages to the current tool.
#include <memory>

#include "platform/KVExport.h"

class CKVCmdManager;
class IKVCommand;
class IKVTool;
class IKVCmdManagerEvent;

class KV_API IKVCmdManager {
 public:
  IKVCmdManager();
  virtual ~IKVCmdManager();
  IKVCmdManager(const IKVCmdManager&) = delete;
  IKVCmdManager& operator=(const IKVCmdManager&) = delete;

  void Add(IKVCommand* command, long id);
  void RemoveCommand(IKVCommand* command);
  IKVCommand* FindCommand(long id);
  IKVCommand* FindCommandByName(const char* name, const char* category);
  long GetCount();
  void PutCurrentTool(IKVTool* tool);
  IKVTool* GetRefCurrentTool();
  short TranslateMsg(long context, unsigned long message, unsigned long wParam, long lParam);
  void AddEvent(IKVCmdManagerEvent* listener);
  bool RemoveEvent(IKVCmdManagerEvent* listener);
  bool RemoveEventAt(long index);
  IKVCmdManagerEvent* GetEventAt(long index);
  long GetEventCount();
  void RemoveAllEvent();
  void FireTranslateMsg(long context, unsigned long message, unsigned long wParam, long lParam,
                        short& result);

  // A borrowed pointer for code inside the library; it is valid as long as this object lives and
  // must not be deleted.
  CKVCmdManager* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVCmdManager> impl_;
};
