// Section and key names that hold a line break: a lone carriage return read
// from a file, or a break passed in. Every operation compares names in the
// form Set writes (breaks as spaces), so what is set reads back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/KVTestSupport.h"
#include "platform/files/KVIniFile.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TEST(KVIniFileNameBreak, KeyWithLoneCarriageReturnFromFile) {
  kvtest::TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteText(path, "[S]\na\rb=1\n");
  kvp::IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  ASSERT_EQ(ini.Keys("S").size(), 1u);
  const std::string key = ini.Keys("S").front();
  EXPECT_EQ(ini.Get("S", "a\rb"), std::optional<std::string>("1"));
  ini.Set("New", key, "x");
  ini.Set("S", "a\rb", "2");
  ASSERT_TRUE(ini.Save());
  kvp::IniFile back(path);
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.Get("New", key), std::optional<std::string>("x"));
  EXPECT_EQ(back.Get("S", "a\rb"), std::optional<std::string>("2"));
  EXPECT_EQ(back.Keys("S").size(), 1u);
}

TEST(KVIniFileNameBreak, NamesWithBreaksPassedIn) {
  kvtest::TempDir dir;
  kvp::IniFile ini(dir.File("b.ini"));
  ASSERT_TRUE(ini.Load());
  ini.Set("Sec\ntion", "k\r\ney", "v");
  EXPECT_EQ(ini.Get("Sec\ntion", "k\r\ney"), std::optional<std::string>("v"));
  EXPECT_EQ(ini.Get("Sec tion", "k  ey"), std::optional<std::string>("v"));
  ini.RemoveKey("Sec\ntion", "k\r\ney");
  EXPECT_FALSE(ini.Get("Sec tion", "k  ey").has_value());
  ini.RemoveSection("Sec\ntion");
  EXPECT_TRUE(ini.Sections().empty());
}

}  // namespace
