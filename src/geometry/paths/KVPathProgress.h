#pragma once
// The progress window of a curve-path operation, or none: every call is a
// no-op without a window. The window pumps only its own messages, so no host
// command runs while the operation holds pointers into the host's entities.
#include <memory>
#include <string>

class IKVProcess;

namespace KV::paths {

class PathProgress {
 public:
  // With show, creates and shows the window with the resource string
  // messageId; cancel false hides the Cancel button.
  PathProgress(bool show, unsigned messageId, bool cancel);
  ~PathProgress();
  PathProgress(const PathProgress&) = delete;
  PathProgress& operator=(const PathProgress&) = delete;

  bool Shown() const { return window_ != nullptr; }
  void ShowMessage();
  void Refresh();
  bool Cancelled() const;
  // Refreshes and tells whether the user cancelled.
  bool RefreshAndCancelled();

 private:
  std::unique_ptr<IKVProcess> window_;
  std::string message_;
};

}  // namespace KV::paths
