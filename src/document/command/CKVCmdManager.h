/*
 * Declares the command list, the current tool and the message routing behind IKVCmdManager. The
 * records own their commands, while tools and listeners are kept as plain pointers that others
 * must keep alive.
 */
#pragma once
#include <vector>

#include "document/KVListenerList.h"

class IKVCommand;
class IKVTool;
class IKVCmdManagerEvent;

class CKVCmdManager {
 public:
  CKVCmdManager();
  ~CKVCmdManager();
  CKVCmdManager(const CKVCmdManager&) = delete;
  CKVCmdManager& operator=(const CKVCmdManager&) = delete;

  void Add(IKVCommand* command, long id);
  void RemoveCommand(IKVCommand* command);
  IKVCommand* FindCommand(long id) const;
  IKVCommand* FindCommandByName(const char* name, const char* category) const;
  long GetCount() const { return static_cast<long>(commands_.size()); }
  /* Stores the pointer and nothing more: the outgoing tool gets no call from here, and null means
     that no tool receives messages. */
  void PutCurrentTool(IKVTool* tool) { currentTool_ = tool; }
  IKVTool* GetRefCurrentTool() const { return currentTool_; }
  short TranslateMsg(long context, unsigned long message, unsigned long wParam, long lParam);
  KV::doc::ListenerList<IKVCmdManagerEvent>& Listeners() { return listeners_; }
  void FireTranslateMsg(long context, unsigned long message, unsigned long wParam, long lParam,
                        short& result);

 private:
  struct Record {
    IKVCommand* command;
    long id;
  };

  short DispatchToTool(unsigned long message, unsigned long wParam, long lParam);

  IKVTool* currentTool_ = nullptr;
  std::vector<Record> commands_;
  /* Duplicates are kept here, unlike in the document and document manager lists, which ignore a
     repeated listener. */
  KV::doc::ListenerList<IKVCmdManagerEvent> listeners_{
      KV::doc::ListenerList<IKVCmdManagerEvent>::Duplicates::kKept};
};
