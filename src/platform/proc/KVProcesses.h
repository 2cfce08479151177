#pragma once
// Running processes found by the file name of their executable, held by
// process file descriptors so that a signal never reaches a process that
// took over a reused id.
#include <cstddef>
#include <string>
#include <vector>

namespace kvp {

class ProcessSet {
 public:
  // Processes of the calling user whose executable (the real file behind
  // /proc/PID/exe, without folder) equals name, ignoring the case of ASCII
  // letters; name is UTF-8. The calling process counts when it matches but
  // is never held; pid 1 is never taken.
  static ProcessSet FindByExecutableName(const std::string& name);

  ProcessSet() = default;
  ~ProcessSet();
  ProcessSet(ProcessSet&& other) noexcept;
  ProcessSet& operator=(ProcessSet&& other) noexcept;
  ProcessSet(const ProcessSet&) = delete;
  ProcessSet& operator=(const ProcessSet&) = delete;

  // The processes found, the caller included.
  size_t Count() const { return held_.size() + (includesCaller_ ? 1 : 0); }
  bool IncludesCaller() const { return includesCaller_; }
  std::vector<int> HeldIds() const;
  // Ends every held process (SIGKILL through its descriptor); returns how
  // many were signalled. Those already gone are skipped.
  size_t TerminateAll();

 private:
  struct Held {
    int pid = 0;
    int fd = -1;
  };
  void Close();
  std::vector<Held> held_;
  bool includesCaller_ = false;
};

// Starts the program at path (argv[0] = path) without a shell; the child's
// id, or -1.
int SpawnProcess(const std::string& path, const std::vector<std::string>& arguments);
// Waits for a child started by SpawnProcess; true when it ended, with the
// signal that ended it (0 when it exited) and its exit code (0 when signalled).
bool WaitForProcess(int pid, int& signal);
bool WaitForProcess(int pid, int& signal, int& exitCode);

}  // namespace kvp
