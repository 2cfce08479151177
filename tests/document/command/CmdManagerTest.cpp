/*
 * Drives IKVCmdManager with window messages, listeners and lookups, and reads the effect from a
 * text log. RecordingTool turns mouse, key and command calls into log lines and answers with a
 * value the test picks, while SettingListener overwrites the shared result and keeps the value it
 * found. AddTool registers a tool, but the test must still make it current before messages reach
 * it. Tools belong to the manager once added; listeners stay with the test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/command/IKVCmdManager.h"
#include "document/command/IKVCmdManagerEvent.h"
#include "document/command/IKVTool.h"
#include "platform/KVWinTypes.h"
#include "platform/win/KVCursors.h"

namespace {

// A tool that records every call it gets, as text.
class RecordingTool : public IKVTool {
 public:
  RecordingTool(std::string name, std::string category, std::vector<std::string>* log)
      : name_(std::move(name)), category_(std::move(category)), log_(log) {}

  bool enabled = true;
  // Returned by the handlers that have a result, so a test can see whether it comes through
  // TranslateMsg.
  short answer = 0;
  long cursor = 0;

  void OnCreate(IKVApplication*) override {}
  void OnClick() override {}
  // The private destructor leaves this as the way to end a tool from outside, so a tool has to be
  // made with new.
  void Release() override {
    log_->push_back("release " + name_);
    delete this;
  }
  bool GetEnabled() override { return enabled; }
  bool GetChecked() override { return false; }
  int GetCategory(char* buffer) override { return Copy(category_, buffer); }
  int GetName(char* buffer) override { return Copy(name_, buffer); }
  IKVTool* GetTool() override { return this; }
  void* GetRawObject() override { return this; }
  short OnMouseDown(long b, long f, long x, long y) override { return Log("down", b, f, x, y); }
  short OnMouseUp(long b, long f, long x, long y) override { return Log("up", b, f, x, y); }
  void OnMouseMove(long b, long f, long x, long y) override { Log("move", b, f, x, y); }
  short OnKeyDown(long w, long l) override { return Log("keydown", w, l); }
  short OnKeyUp(long w, long l) override { return Log("keyup", w, l); }
  short OnDblClick() override { return Log("dblclick"); }
  void OnCommand(unsigned long w, long l) override { Log("command", static_cast<long>(w), l); }
  long GetCursor() override { return cursor; }
  void Refresh(long) override {}
  void Deactivate() override {}

 private:
  ~RecordingTool() override = default;
  static int Copy(const std::string& text, char* buffer) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
  }
  // Arguments left out are logged as 0, so calls with fewer values still give four numbers, as in
  // "dblclick 0 0 0 0".
  short Log(const char* what, long a = 0, long b = 0, long c = 0, long d = 0) {
    log_->push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                    std::to_string(c) + " " + std::to_string(d));
    return answer;
  }
  std::string name_;
  std::string category_;
  std::vector<std::string>* log_;
};

class SettingListener : public IKVCmdManagerEvent {
 public:
  explicit SettingListener(short value) : value_(value) {}
  int calls = 0;
  // The result is passed by reference along the listeners, so the value found here is what the one
  // before left. It has to be stored before it is overwritten.
  void TranslateMsg(long, unsigned long, unsigned long, long, short& result) override {
    ++calls;
    seen.push_back(result);
    result = value_;
  }
  std::vector<short> seen;

 private:
  short value_;
};

class CmdManager : public ::testing::Test {
 protected:
  RecordingTool* AddTool(const std::string& name, const std::string& category, long id) {
    auto* tool = new RecordingTool(name, category, &log);
    manager.Add(tool, id);
    return tool;
  }
  // Has to stand before manager: members are destroyed in reverse order, and the tools the manager
  // releases at its end still write to this log.
  std::vector<std::string> log;
  IKVCmdManager manager;
};

}  // namespace

// The low half of lParam is x and the high half is y, each read as a signed 16-bit number:
// 0x00640032 gives 50 and 100, 0xFFFBFFFF gives -1 and -5. The button index is 0 for left and 1
// for right. A move passes 0 for both button and flags, even with wParam 1.
TEST_F(CmdManager, MessagesReachTheEnabledToolWithButtonIndexAndSignedCoordinates) {
  RecordingTool* tool = AddTool("Select", "Edit", 1);
  manager.PutCurrentTool(tool);
  tool->answer = 4;
  const struct {
    UINT message;
    unsigned long wParam;
    long lParam;
    const char* call;
    short result;
  } cases[] = {
      {WM_RBUTTONDOWN, 8, 0x00640032, "down 1 8 50 100", 4},
      {WM_LBUTTONDOWN, 1, 0x00640032, "down 0 1 50 100", 4},
      {WM_LBUTTONUP, 0, 0x000A0014, "up 0 0 20 10", 4},
      {WM_RBUTTONUP, 2, 0x000A0014, "up 1 2 20 10", 4},
      {WM_MOUSEMOVE, 1, 0xFFFBFFFF, "move 0 0 -1 -5", 0},
      {WM_LBUTTONDBLCLK, 0, 0, "dblclick 0 0 0 0", 4},
      {WM_RBUTTONDBLCLK, 0, 0, "dblclick 0 0 0 0", 4},
      {WM_KEYDOWN, 65, 7, "keydown 65 7 0 0", 4},
      {WM_KEYUP, 66, 9, "keyup 66 9 0 0", 4},
      {WM_COMMAND, 1234, 5, "command 1234 5 0 0", 0},
  };
  for (const auto& c : cases) {
    log.clear();
    // OnMouseMove and OnCommand return nothing, so their rows expect 0 although the tool's answer
    // is 4.
    EXPECT_EQ(manager.TranslateMsg(0, c.message, c.wParam, c.lParam), c.result) << c.call;
    ASSERT_EQ(log.size(), 1u) << c.call;
    EXPECT_EQ(log[0], c.call);
  }
  log.clear();
  // A message that has no handler in the tool gives 0 and leaves no line in the log.
  EXPECT_EQ(manager.TranslateMsg(0, WM_PAINT, 0, 0), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(CmdManager, ADisabledToolOnlySetsTheCursor) {
  RecordingTool* tool = AddTool("Select", "Edit", 1);
  manager.PutCurrentTool(tool);
  tool->enabled = false;
  tool->cursor = reinterpret_cast<intptr_t>(kvp::LoadCursor(nullptr, kvp::IDC_SIZEALL));
  // Starts from the arrow, so the size-all cursor found below must have been set by WM_SETCURSOR.
  kvp::SetCursor(kvp::LoadCursor(nullptr, kvp::IDC_ARROW));
  EXPECT_EQ(manager.TranslateMsg(0, WM_LBUTTONDOWN, 0, 0x00640032), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager.TranslateMsg(0, WM_SETCURSOR, 0, 0), 0);
  EXPECT_EQ(kvp::GetCursorId(kvp::GetCursor()), kvp::IDC_SIZEALL);
  // A tool without a cursor leaves the cursor alone.
  tool->cursor = 0;
  manager.TranslateMsg(0, WM_SETCURSOR, 0, 0);
  EXPECT_EQ(kvp::GetCursorId(kvp::GetCursor()), kvp::IDC_SIZEALL);
}

// A listener added twice is called twice, and null is not added, so the list is seven, nine,
// seven. The result starts at 0 and goes 0 to 7, 7 to 9, 9 to 7: seven has seen 0 and 9, nine has
// seen 7, and the last listener's 7 is returned. No tool is set yet, so listeners don't depend on
// one.
TEST_F(CmdManager, ListenersShareTheResultAndSeeMessagesWithoutATool) {
  SettingListener seven(7);
  SettingListener nine(9);
  manager.AddEvent(&seven);
  manager.AddEvent(&nine);
  manager.AddEvent(&seven);
  manager.AddEvent(nullptr);
  EXPECT_EQ(manager.GetEventCount(), 3);
  EXPECT_EQ(manager.TranslateMsg(0, WM_LBUTTONDOWN, 0, 0), 7);
  EXPECT_EQ(seven.calls, 2);
  EXPECT_EQ(nine.calls, 1);
  EXPECT_EQ(seven.seen, (std::vector<short>{0, 9}));
  EXPECT_EQ(nine.seen, (std::vector<short>{7}));

  RecordingTool* tool = AddTool("Select", "Edit", 1);
  manager.PutCurrentTool(tool);
  // Takes out the first of the two entries for seven, which leaves nine at 0 and seven at 1.
  EXPECT_TRUE(manager.RemoveEvent(&seven));
  EXPECT_EQ(manager.GetEventAt(0), &nine);
  EXPECT_EQ(manager.GetEventAt(1), &seven);
  EXPECT_EQ(manager.GetEventAt(2), nullptr);
  EXPECT_FALSE(manager.RemoveEventAt(2));
  EXPECT_TRUE(manager.RemoveEventAt(1));
  EXPECT_FALSE(manager.RemoveEvent(&seven));
  // Only nine is left and the tool answers 0, so the 9 comes from the listener.
  EXPECT_EQ(manager.TranslateMsg(0, WM_RBUTTONDOWN, 0, 0), 9);
  manager.RemoveAllEvent();
  EXPECT_EQ(manager.GetEventCount(), 0);
  EXPECT_EQ(manager.GetEventAt(-1), nullptr);
}

// The compare runs over the length of the command's own text, so a longer search text still
// matches: "SelectAll" finds "Select", but "Sel" is too short to. The same holds for the category,
// where "Ed" does not find "Edit". Case is ignored in both.
TEST_F(CmdManager, NamesMatchWithoutCaseOverTheCommandsOwnLength) {
  RecordingTool* other = AddTool("Zoom", "View", 3);
  RecordingTool* select = AddTool("Select", "Edit", 5);
  const struct {
    const char* name;
    const char* category;
    bool found;
  } cases[] = {
      {"Select", "Edit", true},   {"select", "edit", true},  {"SELECT", "EDIT", true},
      {"SelectAll", "Edit", true}, {"Sel", "Edit", false},   {"Select", "Ed", false},
      {"Selekt", "Edit", false},  {"", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(manager.FindCommandByName(c.name, c.category), c.found ? select : nullptr)
        << c.name << "/" << c.category;
  }
  EXPECT_EQ(manager.FindCommandByName("zoom", "view"), other);
  EXPECT_EQ(manager.FindCommandByName(nullptr, "Edit"), nullptr);
  EXPECT_EQ(manager.FindCommand(5), select);
  EXPECT_EQ(manager.FindCommand(4), nullptr);
}

// An id may be used twice: both commands with id 1 are kept, while null is not added, which gives
// a count of 2. Removing a command releases it at once, and destroying a manager releases the rest
// in the order they were added.
TEST_F(CmdManager, CommandsAreOwnedAndReleasedInRegistrationOrder) {
  RecordingTool* a = AddTool("A", "X", 1);
  AddTool("B", "X", 1);
  manager.Add(nullptr, 2);
  EXPECT_EQ(manager.GetCount(), 2);
  manager.RemoveCommand(nullptr);
  manager.RemoveCommand(a);
  EXPECT_EQ(log, (std::vector<std::string>{"release A"}));
  EXPECT_EQ(manager.GetCount(), 1);
  // B and C are still registered at the last compare, so neither may appear in the log by then.
  AddTool("C", "X", 3);
  {
    IKVCmdManager local;
    local.Add(new RecordingTool("D", "X", &log), 1);
    local.Add(new RecordingTool("E", "X", &log), 1);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"release A", "release D", "release E"}));
}

// The tool with 100 letters is registered first, so a search that walks the list in order meets it
// before it gets to Select. The search text of 120 letters is longer than the tool's full name, so
// it covers the cut name too, wherever the cut falls.
TEST_F(CmdManager, ACommandWritingPastItsLimitIsCutBeforeTheCompare) {
  AddTool(std::string(100, 'N'), "Edit", 1);
  RecordingTool* select = AddTool("Select", "Edit", 2);
  EXPECT_EQ(manager.FindCommandByName("Select", "Edit"), select);
  EXPECT_EQ(manager.FindCommandByName(std::string(120, 'n').c_str(), "Edit"),
            manager.FindCommand(1));
}
