/*
 * Checks the message pump and the functions that end processes by executable name after an
 * optional question. Real child processes are used: renamed copies of /bin/sleep, and this program
 * itself under a special name when the caller must be one of the instances. Answers come from a
 * message box handler, and the recorded calls show how often a question was asked. The fixture
 * ends and waits for the children it started, so none outlives its test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/process/KVProcessFunctions.h"
#include "platform/proc/KVProcesses.h"
#include "platform/win/KVMessageBox.h"
#include "platform/win/KVWindows.h"

namespace {

// The link /proc/self points to a directory named after the process id, so its target can be read
// as a number.
int SelfPid() { return std::stoi(std::filesystem::read_symlink("/proc/self").string()); }

const char kSelfCopyPrefix[] = "kvself-";

// A copy of this test program named "kvself-..." plays the instances that
// call: with the argument "sleep" it waits to be ended; with "last N" it calls
// KV::KillLastProc on its own name, answering Yes, and exits with 0 when the
// result is 1 and N questions were asked.
int RunAsSelfCopy() {
  std::error_code error;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
  // In a normal run the name lacks the prefix, so this returns 0 and the tests go on.
  if (error || self.rfind(kSelfCopyPrefix, 0) != 0) return 0;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  // The arguments in /proc/self/cmdline are separated by zero bytes, with the program name first;
  // "last 1" therefore gives three entries.
  for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
  if (args.size() == 2 && args[1] == "sleep") {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    // Leaves at once, without running destructors or any test.
    std::_Exit(0);
  }
  if (args.size() == 3 && args[1] == "last") {
    kvp::SetMessageBoxHandler([](const kvp::MessageBoxCall&) { return IDYES; });
    const int result = KV::KillLastProc(self, "?");
    const size_t asked = kvp::GetMessageBoxCalls().size();
    std::_Exit(result == 1 && asked == std::stoul(args[2]) ? 0 : 1);
  }
  std::_Exit(2);
}

// The call runs while the program's globals are initialised, so a self copy plays its part and
// exits before main can start the tests.
const int kSelfCopy = RunAsSelfCopy();

TEST(KVPeekAndPump, EmptyQueueGivesOne) { EXPECT_EQ(KV::PeekAndPump(), 1); }

TEST(KVPeekAndPump, DispatchesEverythingThenStopsAtQuitAndPostsItAgain) {
  HWND w = kvp::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0);
  std::vector<UINT> seen;
  kvp::SetWindowProc(w, [&seen](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    seen.push_back(m);
    return kvp::DefWindowProc(h, m, wp, lp);
  });
  kvp::PostMessage(w, WM_USER + 1, 0, 0);
  kvp::PostMessage(w, WM_USER + 2, 0, 0);
  EXPECT_EQ(KV::PeekAndPump(), 1);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  kvp::PostMessage(w, WM_USER + 3, 0, 0);
  // The quit message stands between two ordinary ones: the pump must deliver the one before it,
  // answer 0 and leave the later one in the queue.
  kvp::PostQuitMessage(7);
  kvp::PostMessage(w, WM_USER + 4, 0, 0);
  EXPECT_EQ(KV::PeekAndPump(), 0);
  EXPECT_EQ(seen.back(), WM_USER + 3u);
  kvp::MSG msg;
  ASSERT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_USER + 4u);
  ASSERT_EQ(kvp::GetMessage(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 0u);  // posted again with exit code 0
  kvp::DestroyWindow(w);
}

// Copies of /bin/sleep under names of the test's own, run as children.
class KVKillProcTest : public ::testing::Test {
 protected:
  // The process id in each name keeps test programs running at the same time from ending each
  // other's children.
  void SetUp() override {
    name_ = "kvsleep-" + std::to_string(SelfPid());
    other_ = "kvother-" + std::to_string(SelfPid());
    self_ = kSelfCopyPrefix + std::to_string(SelfPid());
    for (const std::string& n : {name_, other_}) {
      std::filesystem::copy_file("/bin/sleep", dir_.File(n));
      std::filesystem::permissions(dir_.File(n), std::filesystem::perms::owner_all);
    }
    // Calls recorded by earlier tests would spoil the counts of questions.
    kvp::ClearMessageBoxCalls();
  }
  void TearDown() override {
    // Some handlers refer to a test's local variables, so none may stay installed after the test.
    kvp::SetMessageBoxHandler(nullptr);
    kvp::ProcessSet::FindByExecutableName(name_).TerminateAll();
    kvp::ProcessSet::FindByExecutableName(other_).TerminateAll();
    kvp::ProcessSet::FindByExecutableName(self_).TerminateAll();
    // Waiting comes after the termination calls; a sleeper still running would otherwise hold this
    // up for as long as 60 seconds.
    for (int pid : children_) {
      int signal = 0;
      kvp::WaitForProcess(pid, signal);
    }
  }
  // The default argument makes a copy of sleep run for 60 seconds, long enough to be found and
  // ended. The id is kept so that TearDown can wait for it.
  int Start(const std::string& name, const std::vector<std::string>& arguments = {"60"}) {
    const int pid = kvp::SpawnProcess(dir_.File(name), arguments);
    EXPECT_GT(pid, 0);
    children_.push_back(pid);
    return pid;
  }
  // Waits for the child; true when a signal ended it.
  bool Ended(int pid) {
    int signal = 0;
    const bool waited = kvp::WaitForProcess(pid, signal);
    // A child can be waited for only once, so it leaves the list before TearDown goes through it.
    children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
    // Signal 9 is SIGKILL; a child that simply finished its sleep would not count as ended.
    return waited && signal == 9;
  }
  // Waits for the child; true when it exited with code 0.
  bool Succeeded(int pid) {
    int signal = 0, exitCode = -1;
    const bool waited = kvp::WaitForProcess(pid, signal, exitCode);
    children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
    return waited && signal == 0 && exitCode == 0;
  }
  // This test program under the name self_, linked (or copied) into the folder.
  void MakeSelfCopy() {
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    std::error_code error;
    std::filesystem::create_hard_link(exe, dir_.File(self_), error);
    // A hard link can't cross file systems, so a failure falls back to a full copy.
    if (error) std::filesystem::copy_file(exe, dir_.File(self_));
  }
  size_t Running(const std::string& name) { return kvp::ProcessSet::FindByExecutableName(name).Count(); }
  static std::string Upper(std::string s) {
    // toupper needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }

  kvtest::TempDir dir_;
  std::string name_;
  std::string other_;
  std::string self_;
  std::vector<int> children_;
};

}  // namespace

TEST_F(KVKillProcTest, KillProcWithoutMessageEndsBothCopiesAndNothingElse) {
  const int a = Start(name_);
  const int b = Start(name_);
  const int other = Start(other_);
  ASSERT_EQ(Running(name_), 2u);
  // The name is passed in upper case, so this also checks that case is ignored. The empty message
  // means no question is asked.
  EXPECT_EQ(KV::KillProc(Upper(name_), ""), 1);
  EXPECT_TRUE(Ended(a));
  EXPECT_TRUE(Ended(b));
  EXPECT_TRUE(kvp::GetMessageBoxCalls().empty());
  EXPECT_EQ(Running(other_), 1u);
  EXPECT_EQ(KV::KillProc(other_, ""), 1);
  EXPECT_TRUE(Ended(other));
}

TEST_F(KVKillProcTest, KillLastProcAsksAndFollowsTheAnswer) {
  const int a = Start(name_);
  const int b = Start(name_);
  ASSERT_EQ(Running(name_), 2u);
  struct Case {
    int32_t answer;
    int result;
    size_t runningAfter;
  };
  // Yes has to come last because it ends both children. No gives 1 and Cancel gives 0, though both
  // leave the two running.
  const Case cases[] = {{IDNO, 1, 2}, {IDCANCEL, 0, 2}, {IDYES, 1, 0}};
  for (const Case& c : cases) {
    kvp::SetMessageBoxHandler([&c](const kvp::MessageBoxCall&) { return c.answer; });
    EXPECT_EQ(KV::KillLastProc(name_, "End the others?"), c.result) << c.answer;
    if (c.runningAfter == 0) {
      EXPECT_TRUE(Ended(a));
      EXPECT_TRUE(Ended(b));
    }
    EXPECT_EQ(Running(name_), c.runningAfter);
  }
  const std::vector<kvp::MessageBoxCall> calls = kvp::GetMessageBoxCalls();
  // Three calls gave three questions: one per call, not one per instance.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].owner, nullptr);
  EXPECT_EQ(calls[0].text, "End the others?");
  EXPECT_EQ(calls[0].caption, "Message");
  EXPECT_EQ(calls[0].flags, MB_YESNOCANCEL | MB_ICONQUESTION);
}

TEST_F(KVKillProcTest, KillLastProcWithOneInstanceDoesNotAsk) {
  const int a = Start(name_);
  // One instance is not enough for a question, and it is left running although the result is 1.
  EXPECT_EQ(KV::KillLastProc(name_, "?"), 1);
  EXPECT_TRUE(kvp::GetMessageBoxCalls().empty());
  EXPECT_EQ(Running(name_), 1u);
  EXPECT_EQ(KV::KillProc(name_, ""), 1);
  EXPECT_TRUE(Ended(a));
}

TEST_F(KVKillProcTest, KillLastProcCountsTheCallerButNeverEndsIt) {
  ASSERT_EQ(kSelfCopy, 0);
  MakeSelfCopy();
  // The only instance asks nothing.
  EXPECT_TRUE(Succeeded(Start(self_, {"last", "0"})));
  // With one other instance: asked once; the other ends, the caller goes on.
  const int other = Start(self_, {"sleep"});
  // The caller and the sleeper make two instances, so one question is expected. Exit code 0 also
  // proves that the caller survived its own call.
  EXPECT_TRUE(Succeeded(Start(self_, {"last", "1"})));
  EXPECT_TRUE(Ended(other));
}

TEST_F(KVKillProcTest, KillProcConfirmsBeforeKilling) {
  const int a = Start(name_);
  // Without a host answer the cautious answer (Cancel) holds.
  EXPECT_EQ(KV::KillProc(name_, "End it?"), 0);
  kvp::SetMessageBoxHandler([](const kvp::MessageBoxCall&) { return IDNO; });
  // A result of 1 does not mean that the process ended: No gives 1 as well, and only Cancel gives
  // 0.
  EXPECT_EQ(KV::KillProc(name_, "End it?"), 1);
  EXPECT_EQ(Running(name_), 1u);
  kvp::SetMessageBoxHandler([](const kvp::MessageBoxCall&) { return IDYES; });
  EXPECT_EQ(KV::KillProc(name_, "End it?"), 1);
  EXPECT_TRUE(Ended(a));
  // The first call is recorded too, although no handler was set to answer it.
  EXPECT_EQ(kvp::GetMessageBoxCalls().size(), 3u);
}

TEST_F(KVKillProcTest, NoProcessOfTheNameGivesOneWithoutAsking) {
  EXPECT_EQ(KV::KillProc(name_, "?"), 1);
  EXPECT_EQ(KV::KillLastProc(name_, "?"), 1);
  EXPECT_TRUE(kvp::GetMessageBoxCalls().empty());
}

TEST_F(KVKillProcTest, TheCallerIsCountedButNeverHeld) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  const kvp::ProcessSet set = kvp::ProcessSet::FindByExecutableName(self);
  // The set reports the caller separately, so it can be counted without its id being among those
  // to end.
  EXPECT_TRUE(set.IncludesCaller());
  for (int pid : set.HeldIds()) EXPECT_NE(pid, SelfPid());
  std::error_code error;
  const std::string first = std::filesystem::read_symlink("/proc/1/exe", error).filename().string();
  // Reading the link of process 1 may be denied to ordinary users; the check is then skipped.
  if (!error && !first.empty()) {
    for (int pid : kvp::ProcessSet::FindByExecutableName(first).HeldIds()) EXPECT_NE(pid, 1);
  }
}
