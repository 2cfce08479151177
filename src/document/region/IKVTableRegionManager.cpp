/*
 * Builds the facade's forwarding methods from the shared macro and adds the FindRegion lookup.
 */
#include "document/region/IKVTableRegionManager.h"

#include "document/region/CKVTableRegionManager.h"

KV_REGION_MANAGER_DEFINE(IKVTableRegionManager)
long IKVTableRegionManager::FindRegion(long id) { return impl_->FindRegion(id); }
