/*
 * Finds running processes by executable name and can kill them, and starts child processes and
 * waits for their end, using Linux's /proc and pidfd calls. A search fills a ProcessSet with
 * process ids, each paired with an open descriptor. Signals go to the descriptor and not to the
 * number, so a process that later reuses the id is not hit. The set owns its descriptors until it
 * is closed, destroyed or moved from. Spawning is separate from the sets: the id from SpawnProcess
 * goes to WaitForProcess, which also reaps the child.
 */
#include "platform/proc/KVProcesses.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace kvp {
namespace {

// Changes ASCII letters only, whatever the locale; other bytes must match exactly.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string ReadLink(const std::string& link) {
  std::string buffer(256, '\0');
  for (int i = 0; i < 8; ++i) {
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) return std::string();
    // readlink cuts a long target without an error, so a completely filled buffer counts as cut
    // and is doubled. The eight tries go from 256 to 32768 bytes.
    if (static_cast<size_t>(n) < buffer.size()) return buffer.substr(0, static_cast<size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
  return std::string();
}

// The upper-case file name of the process's executable; empty when unknown.
std::string ExecutableNameOf(int pid) {
  const std::string path = ReadLink("/proc/" + std::to_string(pid) + "/exe");
  const size_t slash = path.find_last_of('/');
  return Upper(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool SameUser(int pid) {
  struct stat st {};
  const std::string dir = "/proc/" + std::to_string(pid);
  return ::stat(dir.c_str(), &st) == 0 && st.st_uid == ::geteuid();
}

bool Matches(int pid, const std::string& upperName) {
  return SameUser(pid) && ExecutableNameOf(pid) == upperName;
}

int OpenPidFd(int pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

}  // namespace

ProcessSet ProcessSet::FindByExecutableName(const std::string& name) {
  ProcessSet set;
  const std::string wanted = Upper(name);
  if (wanted.empty()) return set;
  const int self = static_cast<int>(::getpid());
  std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), &::closedir);
  if (!proc) return set;
  while (const dirent* entry = ::readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    // Skips the entries of /proc that are not plain numbers, and process 1.
    if (end == entry->d_name || *end != '\0' || pid <= 1 || pid > 0x7FFFFFFF) continue;
    // The caller is only noted in includesCaller_ and never held, so TerminateAll cannot kill the
    // process that runs it.
    if (pid == self) {
      set.includesCaller_ = set.includesCaller_ || Matches(self, wanted);
      continue;
    }
    if (!Matches(static_cast<int>(pid), wanted)) continue;
    const int fd = OpenPidFd(static_cast<int>(pid));
    if (fd < 0) continue;
    // Checked again once held: the descriptor now names exactly this process.
    if (!Matches(static_cast<int>(pid), wanted)) {
      ::close(fd);
      continue;
    }
    set.held_.push_back(Held{static_cast<int>(pid), fd});
  }
  return set;
}

ProcessSet::~ProcessSet() { Close(); }

ProcessSet::ProcessSet(ProcessSet&& other) noexcept
    : held_(std::move(other.held_)), includesCaller_(other.includesCaller_) {
  // The emptied source has nothing left to close; otherwise its destructor would close the same
  // descriptors again.
  other.held_.clear();
}

ProcessSet& ProcessSet::operator=(ProcessSet&& other) noexcept {
  if (this != &other) {
    Close();
    held_ = std::move(other.held_);
    includesCaller_ = other.includesCaller_;
    other.held_.clear();
  }
  return *this;
}

std::vector<int> ProcessSet::HeldIds() const {
  std::vector<int> ids;
  for (const Held& h : held_) ids.push_back(h.pid);
  return ids;
}

size_t ProcessSet::TerminateAll() {
  size_t signalled = 0;
  for (const Held& h : held_) {
    // Counts the signals that were accepted; it does not wait for the processes to end. The
    // descriptors stay open until Close.
    if (::syscall(SYS_pidfd_send_signal, h.fd, SIGKILL, nullptr, 0) == 0) ++signalled;
  }
  return signalled;
}

void ProcessSet::Close() {
  for (const Held& h : held_) ::close(h.fd);
  held_.clear();
}

int SpawnProcess(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<std::string> args;
  args.push_back(path);
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before the spawn call
  // returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The child starts with no environment variables at all, not with those of the caller. The path
  // is used as given, without a search through PATH.
  char* const environment[] = {nullptr};
  if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environment) != 0) return -1;
  return static_cast<int>(pid);
}

bool WaitForProcess(int pid, int& signal) {
  int exitCode = 0;
  return WaitForProcess(pid, signal, exitCode);
}

// pid must be a child of this process that has not been waited for yet. A wait interrupted by a
// signal is started again. Look at signal before exitCode: a child killed by SIGKILL gives signal
// 9 and exitCode 0, while one that exits with 3 gives 0 and 3.
bool WaitForProcess(int pid, int& signal, int& exitCode) {
  int status = 0;
  pid_t r = -1;
  do {
    r = ::waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  if (r != pid) return false;
  signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  return true;
}

}  // namespace kvp
