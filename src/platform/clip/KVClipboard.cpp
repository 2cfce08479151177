/*
 * Keeps one table of global memory blocks by format for the whole process. The mutex covers single
 * calls only; the open flag spans the sequence of open, empty, set or get, and close. The owner is
 * not recorded, so any caller can close what another opened.
 */
#include "platform/clip/KVClipboard.h"

#include <map>
#include <mutex>

namespace kvp {

namespace {

struct Clipboard {
  std::mutex mutex;
  bool open = false;
  std::map<UINT, HGLOBAL> blocks;

  static Clipboard& Instance() {
    static Clipboard clipboard;
    return clipboard;
  }
  // The caller must hold the mutex. Clearing the map afterwards keeps freed handles from being
  // found again.
  void FreeAll() {
    for (auto& entry : blocks) GlobalFree(entry.second);
    blocks.clear();
  }
};

using Lock = std::lock_guard<std::mutex>;

}  // namespace

BOOL OpenClipboard(HWND owner) {
  (void)owner;
  Clipboard& c = Clipboard::Instance();
  Lock lock(c.mutex);
  if (c.open) return 0;
  c.open = true;
  return 1;
}

BOOL CloseClipboard() {
  Clipboard& c = Clipboard::Instance();
  Lock lock(c.mutex);
  if (!c.open) return 0;
  c.open = false;
  return 1;
}

BOOL EmptyClipboard() {
  Clipboard& c = Clipboard::Instance();
  Lock lock(c.mutex);
  if (!c.open) return 0;
  c.FreeAll();
  return 1;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
  Clipboard& c = Clipboard::Instance();
  Lock lock(c.mutex);
  if (!c.open || !block || GlobalSize(block) == 0) return nullptr;
  auto it = c.blocks.find(format);
  // Setting the handle already stored must not free it, or the map would keep a dead block.
  if (it != c.blocks.end() && it->second != block) GlobalFree(it->second);
  c.blocks[format] = block;
  return block;
}

HGLOBAL GetClipboardData(UINT format) {
  Clipboard& c = Clipboard::Instance();
  Lock lock(c.mutex);
  if (!c.open) return nullptr;
  auto it = c.blocks.find(format);
  return it == c.blocks.end() ? nullptr : it->second;
}

// Unlike reading the data, this works while the clipboard is closed.
BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = Clipboard::Instance();
  Lock lock(c.mutex);
  return c.blocks.count(format) ? 1 : 0;
}

}  // namespace kvp
