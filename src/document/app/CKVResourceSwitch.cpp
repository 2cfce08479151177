/*
 * Saves the current resource handle and restores it at scope end, so nested switches unwind in
 * order.
 */
#include "document/app/CKVResourceSwitch.h"

#include "document/app/CKVApp.h"
#include "platform/res/KVResourceChain.h"

CKVResourceSwitch::CKVResourceSwitch() : saved_(kvp::res::GetResourceHandle()) {
  kvp::res::SetResourceHandle(KV::doc::GetLibraryInstance());
}

CKVResourceSwitch::~CKVResourceSwitch() { kvp::res::SetResourceHandle(saved_); }
