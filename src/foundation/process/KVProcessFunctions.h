#pragma once
// Message pumping during long operations, and ending other running
// instances of an executable for the host.
#include <string>

#include "platform/KVExport.h"

namespace KV {

// Dispatches every pending message of the calling thread: 1 when none is
// left, 0 when a quit message was met (it is posted again).
KV_API int PeekAndPump();
// With two or more processes of the name running, asks (Yes, No, Cancel)
// and on Yes ends all but the caller. 0 when the user chose Cancel, else 1.
KV_API int KillLastProc(std::string exeName, std::string message);
// With one or more running, asks when message is not empty, then ends all
// but the caller. 0 when the user chose Cancel, else 1.
KV_API int KillProc(std::string exeName, std::string message);

}  // namespace KV
