#pragma once
// The table regions of one document: consecutive parts of a drawing longer
// than the machine table, each brought in turn into the working position by
// moving the whole drawing, ordered for machining, drawn in the view, kept
// in the document file after the database and dropped when the drawing
// changes. Every document owns one.
#include "document/region/KVRegionManagerFacade.h"
#include "platform/KVExport.h"

class KV_API IKVTableRegionManager {
  KV_REGION_MANAGER_DECLARE(IKVTableRegionManager)
  // The first region holding the id, -1 when none.
  long FindRegion(long id);
};
