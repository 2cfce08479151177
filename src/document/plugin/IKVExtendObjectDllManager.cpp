/*
 * Forwards the plug-in manager's public calls to the CKVExtendObjectDllManager it owns, which
 * keeps the libraries and their entry points.
 */
#include "document/plugin/IKVExtendObjectDllManager.h"

#include "document/plugin/CKVExtendObjectDllManager.h"

IKVExtendObjectDllManager::IKVExtendObjectDllManager()
    : impl_(std::make_unique<CKVExtendObjectDllManager>()) {}
// Destroying the implementation also frees the loaded libraries.
IKVExtendObjectDllManager::~IKVExtendObjectDllManager() = default;

bool IKVExtendObjectDllManager::LoadPlug(const char* fileName) { return impl_->LoadPlug(fileName); }
bool IKVExtendObjectDllManager::UnLoadPlug(const char* fileName) {
  return impl_->UnLoadPlug(fileName);
}
IKVDbEntity* IKVExtendObjectDllManager::CreateObject(const char* className) {
  return impl_->CreateObject(className);
}
