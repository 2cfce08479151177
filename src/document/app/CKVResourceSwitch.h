#pragma once
// Makes the library's own resources the current ones for the life of the
// scope, around a load of the library's strings or dialogs.
#include "platform/KVWinTypes.h"

class CKVResourceSwitch {
 public:
  CKVResourceSwitch();
  ~CKVResourceSwitch();
  CKVResourceSwitch(const CKVResourceSwitch&) = delete;
  CKVResourceSwitch& operator=(const CKVResourceSwitch&) = delete;

 private:
  HINSTANCE saved_;
};
