/*
 * Checks the default behaviour of the property edit classes, which hosts override as needed. Calls
 * on the plain manager return 0, null or true and store nothing that can be read back, while the
 * calls that copy text out leave an empty string. The last test overrides one method and shows
 * that the others keep their defaults.
 */
#include "database/property/IKVPropertyEdit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "database/property/IKVPropertyEditManager.h"

namespace {

TEST(IKVPropertyEditTest, ManagerBaseAcceptsEveryCallWithItsDefaults) {
  IKVPropertyEditManager m;
  const char* items[] = {"a", "b"};
  unsigned long colours[] = {1, 2};
  EXPECT_EQ(m.Create(1, 2, 3, 4, 5), 0);
  EXPECT_EQ(m.AddDialog(1, 2, "P", "C", true), 0);
  EXPECT_EQ(m.AddPage("P", "C"), 0);
  EXPECT_EQ(m.AddTitle("P", "C"), 0);
  EXPECT_EQ(m.AddStringValue("P", "K", "C", "V"), 0);
  EXPECT_EQ(m.AddCheck("P", "K", "C", true), 0);
  EXPECT_EQ(m.AddList("P", "K", "C", items, 2, "a"), 0);
  EXPECT_EQ(m.AddMultiString("P", "K", "C", "V"), 0);
  EXPECT_EQ(m.AddColor("P", "K", 3, false), 0);
  EXPECT_EQ(m.AddColorList("P", "K", "C", colours, 2, 1), 0);
  EXPECT_EQ(m.AddButton("P", "K", "C", "T"), 0);
  EXPECT_TRUE(m.GetIsEnable());
  m.PutIsEnable(false);
  // The base ignores PutIsEnable, so it still reports true after being set to false.
  EXPECT_TRUE(m.GetIsEnable());
  EXPECT_EQ(m.GetPropertyEdit(), nullptr);
  EXPECT_EQ(m.GetDefaultPropertyEdit(), nullptr);
  m.Show(true);
  m.SetDefaultPropertyEdit();
  m.SetPropertyEdit(nullptr);
  m.SetActivePage("P");
  m.SetAttribValue("P", "K", "V");
  m.SetActiveAttrib("P", "K");
  m.DeleteAttribValue("P", "K");
  m.DeleteAttribPage("P");
  m.DeleteAllAttrib("P");
  m.DeleteAllPage();
  // The manager lives on the stack, so the base Release must not delete it.
  m.Release();
}

// A page that reads a name back after the call gets an empty text, not garbage.
TEST(IKVPropertyEditTest, CopyOutCallsOfTheBaseGiveAnEmptyText) {
  IKVPropertyEditManager m;
  char page[50];
  // Without this fill a buffer might hold a zero byte by chance and pass for empty text.
  std::memset(page, 'x', sizeof page);
  EXPECT_EQ(m.GetActivePage(page, 50), 0);
  EXPECT_STREQ(page, "");
  char value[8];
  std::memset(value, 'x', sizeof value);
  EXPECT_EQ(m.GetAttribValue("P", "K", value, 8), 0);
  EXPECT_STREQ(value, "");
  EXPECT_EQ(m.GetActivePage(nullptr, 10), 0);
  char untouched = 'x';
  // With length 0 there is no room even for the terminator, so nothing may be written.
  EXPECT_EQ(m.GetActivePage(&untouched, 0), 0);
  EXPECT_EQ(untouched, 'x');
}

TEST(IKVPropertyEditTest, PageBaseDoesNothingAndAHostOverridesWhatItNeeds) {
  struct Recorder : IKVPropertyEditManager {
    int pages = 0;
    short AddPage(const char*, const char*) override { return static_cast<short>(++pages); }
  } recorder;
  // Calling through the base reference shows that AddPage is virtual and reaches the override.
  IKVPropertyEditManager& base = recorder;
  EXPECT_EQ(base.AddPage("P", "C"), 1);
  EXPECT_EQ(base.AddTitle("P", "C"), 0);
  IKVPropertyEdit page;
  page.SetRefDocument(nullptr);
  page.SetFoucs(&recorder);
  page.UpdateData(false);
  page.OnDataChange(3, "P", "K", "V");
  page.SetActivePage("P");
  page.LostFocus();
  // The count is still 1, so none of the page calls reached AddPage on the manager passed to
  // SetFoucs.
  EXPECT_EQ(recorder.pages, 1);
}

}  // namespace
