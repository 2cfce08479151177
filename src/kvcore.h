#pragma once
// Every exported header of the library.
#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "foundation/KVGeValueTypes.h"
#include "foundation/IKVStream.h"
