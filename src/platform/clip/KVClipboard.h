#pragma once
// The clipboard of the process, with the calls of Win32: opened by one
// owner at a time, emptied, given blocks of global memory per format (it
// takes them over and frees them when replaced or emptied), and read.
#include "platform/KVExport.h"
#include "platform/KVWinTypes.h"
#include "platform/mem/KVGlobalMemory.h"

namespace kvp {

constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;

// False while it is open (by this or any owner) until CloseClipboard.
KV_API BOOL OpenClipboard(HWND owner);
KV_API BOOL CloseClipboard();
// Frees every block; false unless the clipboard is open.
KV_API BOOL EmptyClipboard();
// The clipboard takes block over (a block it already holds for the format
// is freed); null when it is not open or block is null.
KV_API HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
// The block of the format, still the clipboard's; null when it is not open
// or holds no such block.
KV_API HGLOBAL GetClipboardData(UINT format);
KV_API BOOL IsClipboardFormatAvailable(UINT format);

}  // namespace kvp
