/*
 * Passes open-file requests to one process-wide chooser and copies its answer into the caller's
 * buffer.
 */
#include "platform/win/KVOpenFileDialog.h"

#include <cstring>
#include <mutex>
#include <string>

namespace kvp {

namespace {

std::mutex g_lock;
FileChooser g_chooser;

}  // namespace

void SetOpenFileChooser(FileChooser chooser) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_chooser = std::move(chooser);
}

BOOL GetOpenFileNameA(OPENFILENAMEA* request) {
  if (request == nullptr || request->lpstrFile == nullptr || request->nMaxFile == 0) {
    return 0;
  }
  FileChooser chooser;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    // Copied so that the chooser can run at length, or replace itself, without holding the lock.
    chooser = g_chooser;
  }
  std::string path;
  if (!chooser || !chooser(*request, path)) return 0;
  // The terminator counts: a path of 259 bytes needs nMaxFile of 260.
  if (path.size() + 1 > request->nMaxFile) return 0;
  std::memcpy(request->lpstrFile, path.c_str(), path.size() + 1);
  return 1;
}

}  // namespace kvp
