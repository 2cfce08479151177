/*
 * Builds this facade's methods from the shared macro, each forwarding to its own
 * CKVTableRegionManager.
 */
#include "document/region/IKVTableRegionMgr.h"

#include "document/region/CKVTableRegionManager.h"

KV_REGION_MANAGER_DEFINE(IKVTableRegionMgr)
