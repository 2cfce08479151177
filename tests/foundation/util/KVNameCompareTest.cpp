/*
 * Checks the case-insensitive prefix match of names. It works one way only: the own name must
 * begin the requested one, so "SELECTALL" matches "select" but "Sel" does not match "Select".
 */
#include <gtest/gtest.h>

#include "foundation/util/KVNameCompare.h"
#include "platform/text/KVCodePage.h"

TEST(KVNameCompare, ARequestedNameMatchesWhenItBeginsWithTheOwnName) {
  const struct {
    const char* requested;
    const char* own;
    bool match;
  } cases[] = {
      {"Select", "Select", true},      {"SELECTALL", "select", true}, {"Sel", "Select", false},
      {"plug.so.1", "PLUG.SO", true},  {"", "", true},                {"x", "", true},
      {"Selekt", "Select", false},     {"Select", "Selekt", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KV::StartsWithNameNoCase(c.requested, c.own), c.match)
        << c.requested << " / " << c.own;
  }
  EXPECT_FALSE(KV::StartsWithNameNoCase(nullptr, "a"));
  EXPECT_FALSE(KV::StartsWithNameNoCase("a", nullptr));
}

TEST(KVNameCompare, TrailBytesOfDoubleByteCharactersAreNotCaseFolded) {
  // The byte 0x81 starts a two-byte character in this code page, so the letter after it must be
  // compared exactly.
  kvp::SetCodePage(936);
  // 0x81 0x61 and 0x81 0x41 are two different characters of code page 936.
  EXPECT_TRUE(KV::StartsWithNameNoCase("\x81\x61x", "\x81\x61X"));
  EXPECT_FALSE(KV::StartsWithNameNoCase("\x81\x41", "\x81\x61"));
  EXPECT_FALSE(KV::StartsWithNameNoCase("\x81", "\x81\x61"));
}
