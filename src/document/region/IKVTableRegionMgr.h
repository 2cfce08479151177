#pragma once
// A second table-region manager with the same behaviour as the document's
// own (without FindRegion), for a host that attaches one to a document with
// SetRefDocument.
#include "document/region/KVRegionManagerFacade.h"
#include "platform/KVExport.h"

class KV_API IKVTableRegionMgr {
  KV_REGION_MANAGER_DECLARE(IKVTableRegionMgr)
};
