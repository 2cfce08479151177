/*
 * Exercises an ordered list of section, key and value texts. Names are trimmed and compared
 * without case, while values are kept byte for byte. Small helpers list the entries, look up one
 * value with a default and turn the list into its stored bytes, so that the tests can compare
 * content, order and file form. The cases go on to double-byte characters, short buffers, damaged
 * records and copies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/KVTestSupport.h"
#include "foundation/attributes/IKVAttribute.h"
#include "platform/text/KVCodePage.h"

namespace {

struct Entry {
  std::string section, key, value;
  // Compares exactly, including case, so the tests can tell which spelling the list has kept.
  bool operator==(const Entry& o) const {
    return section == o.section && key == o.key && value == o.value;
  }
};

std::vector<Entry> Entries(const IKVAttribute& a) {
  std::vector<Entry> out;
  for (long i = 0; i < a.GetCount(); ++i) {
    char s[64], k[64], v[64];
    EXPECT_TRUE(a.GetAt(i, s, sizeof s, k, sizeof k, v, sizeof v));
    out.push_back({s, k, v});
  }
  return out;
}

std::string GetValue(const IKVAttribute& a, const char* section, const char* key,
                     bool* found = nullptr) {
  char out[64];
  const bool ok = a.Get(section, key, "dflt", out, sizeof out);
  if (found) *found = ok;
  return out;
}

std::vector<uint8_t> Bytes(const IKVAttribute& a) {
  return kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(a.Write(s)); });
}

}  // namespace

// Set trims the names but not the value, and lookups trim as well, including vertical tab and form
// feed. Setting an existing name in another case replaces the value and keeps the first spelling.
TEST(KVAttribute, NamesAreTrimmedAndMatchedWithoutCase) {
  IKVAttribute a;
  a.Set(" \t Knife\r\n", "Gap", " 0.5 ");
  EXPECT_EQ(Entries(a), (std::vector<Entry>{{"Knife", "Gap", " 0.5 "}}));
  bool found = false;
  EXPECT_EQ(GetValue(a, "KNIFE", "gap \v\f", &found), " 0.5 ");
  EXPECT_TRUE(found);
  a.Set("knife", "GAP", "2");
  EXPECT_EQ(Entries(a), (std::vector<Entry>{{"Knife", "Gap", "2"}}));
}

TEST(KVAttribute, EmptyNamesAreIgnored) {
  IKVAttribute a;
  a.Set("", "k", "v");
  a.Set("s", " \t ", "v");
  a.Set(nullptr, "k", "v");
  EXPECT_EQ(a.GetCount(), 0);
  a.Set("s", "k", "v");
  bool found = true;
  EXPECT_EQ(GetValue(a, "s", "", &found), "dflt");
  EXPECT_FALSE(found);
  EXPECT_EQ(GetValue(a, "s", "other", &found), "dflt");
  EXPECT_FALSE(found);
  EXPECT_EQ(GetValue(a, "s", "k", &found), "v");
  EXPECT_TRUE(found);
}

TEST(KVAttribute, ReplacingKeepsThePlace) {
  IKVAttribute a;
  a.Set("a", "1", "x");
  a.Set("a", "2", "y");
  a.Set("b", "1", "z");
  a.Set("A", "2", "new");
  EXPECT_EQ(Entries(a),
            (std::vector<Entry>{{"a", "1", "x"}, {"a", "2", "new"}, {"b", "1", "z"}}));
}

TEST(KVAttribute, MatchingNeedsEqualLengthAndNeverFoldsATrailByte) {
  kvp::SetCodePage(kvp::kCodePageDefault);
  IKVAttribute a;
  // The second byte equals 'A' but belongs to the double-byte character. Folding case byte by byte
  // would wrongly match it with 0xb0 0x61, so the comparison has to step over whole characters.
  a.Set("s", "\xb0\x41", "upper trail");  // one double-byte character
  a.Set("s", "ab", "ascii");
  EXPECT_EQ(GetValue(a, "s", "\xb0\x61"), "dflt");
  EXPECT_EQ(GetValue(a, "s", "\xb0\x41"), "upper trail");
  EXPECT_EQ(GetValue(a, "s", "AB"), "ascii");
  EXPECT_EQ(GetValue(a, "s", "abc"), "dflt");
  EXPECT_EQ(GetValue(a, "s", "a"), "dflt");
}

// Remove with a section alone takes all its entries, trimmed and without case. The clone is made
// first and still has all four entries afterwards, so the lists are independent.
TEST(KVAttribute, RemoveBySectionAndKey) {
  IKVAttribute a;
  a.Set("a", "1", "x");
  a.Set("b", "1", "y");
  a.Set("a", "2", "z");
  a.Set("b", "2", "w");
  IKVAttribute* b = a.Clone();
  a.Remove(" A ");
  EXPECT_EQ(Entries(a), (std::vector<Entry>{{"b", "1", "y"}, {"b", "2", "w"}}));
  b->Remove("b", "2");
  EXPECT_EQ(Entries(*b), (std::vector<Entry>{{"a", "1", "x"}, {"b", "1", "y"}, {"a", "2", "z"}}));
  b->Release();
}

TEST(KVAttribute, BadIndexes) {
  IKVAttribute a;
  a.Set("s", "k", "v");
  char s[8] = "keep", k[8] = "keep", v[8] = "keep";
  // Index 1 equals the count and is the first one past the end. A failed GetAt leaves the buffers
  // as they were.
  for (long index : {-1L, 1L}) {
    EXPECT_FALSE(a.GetAt(index, s, k, v));
    EXPECT_FALSE(a.GetAt(index, s, sizeof s, k, sizeof k, v, sizeof v));
    a.RemoveAt(index);
  }
  EXPECT_STREQ(s, "keep");
  EXPECT_EQ(a.GetCount(), 1);
  a.RemoveAt(0);
  EXPECT_EQ(a.GetCount(), 0);
}

// These forms take no size, so the caller must provide room for the whole text and its terminator.
// A failed Get still copies the default.
TEST(KVAttribute, UnboundedFormsCopyWholeTexts) {
  IKVAttribute a;
  a.Set("sec", "key", "value");
  char s[16], k[16], v[16], out[16];
  ASSERT_TRUE(a.GetAt(0, s, k, v));
  EXPECT_STREQ(s, "sec");
  EXPECT_STREQ(k, "key");
  EXPECT_STREQ(v, "value");
  EXPECT_TRUE(a.Get("sec", "key", "d", out));
  EXPECT_STREQ(out, "value");
  EXPECT_FALSE(a.Get("sec", "none", "d", out));
  EXPECT_STREQ(out, "d");
}

TEST(KVAttribute, SizedFormsCutToTheBufferWithoutSplittingACharacter) {
  kvp::SetCodePage(kvp::kCodePageDefault);
  IKVAttribute a;
  a.Set("s", "k", "ab\xb0\xa1z");
  struct Case {
    size_t size;
    const char* expected;
  };
  // The value has five bytes. Size 4 leaves room for three and the terminator, but the third byte
  // would be half of a character, so the text stops at "ab". Size 5 fits the whole character, and
  // size 6 fits everything.
  const Case cases[] = {{1, ""}, {3, "ab"}, {4, "ab"}, {5, "ab\xb0\xa1"}, {6, "ab\xb0\xa1z"}};
  for (const Case& c : cases) {
    char out[8];
    std::memset(out, '#', sizeof out);
    EXPECT_TRUE(a.Get("s", "k", "", out, c.size));
    EXPECT_STREQ(out, c.expected) << c.size;
    EXPECT_EQ(out[c.size], '#') << c.size;  // nothing written past the buffer
  }
  char untouched[2] = {'#', '#'};
  // A size of 0 leaves no room even for a terminator, so nothing is written, though the entry
  // still counts as found.
  EXPECT_TRUE(a.Get("s", "k", "", untouched, 0));
  EXPECT_EQ(untouched[0], '#');
}

TEST(KVAttribute, RecordBytesAndRoundTrip) {
  IKVAttribute empty;
  EXPECT_EQ(kvtest::Hex(Bytes(empty)), "00 00 00 00");
  IKVAttribute a;
  // The record is a 4-byte count, low byte first, and then three texts for each entry, each a
  // 4-byte length and its bytes without a terminator. The value " v " therefore has length 3.
  a.Set("S", "k", " v ");
  EXPECT_EQ(kvtest::Hex(Bytes(a)), "01 00 00 00 01 00 00 00 53 01 00 00 00 6b 03 00 00 00 20 76 20");
  a.Set("two words", "key", "x  y");
  IKVAttribute back;
  // This entry must disappear, as Read replaces the old content.
  back.Set("old", "old", "old");
  ASSERT_TRUE(kvtest::ReadBytes(Bytes(a), [&](IKVStream* s) { return back.Read(s); }));
  EXPECT_EQ(Entries(back), Entries(a));
}

TEST(KVAttribute, DuplicatesFromAFileStay) {
  // Two entries s/k (values "1" and "2") as a file may hold them.
  IKVAttribute one;
  one.Set("s", "k", "1");
  auto bytes = Bytes(one);
  // Byte 0 is the low byte of the count. The entry starts after the four count bytes, is appended
  // a second time, and its last byte, the end of the value, becomes '2'.
  bytes[0] = 2;
  const auto entry = std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
  bytes.insert(bytes.end(), entry.begin(), entry.end());
  bytes.back() = '2';
  IKVAttribute a;
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return a.Read(s); }));
  EXPECT_EQ(a.GetCount(), 2);
  EXPECT_EQ(GetValue(a, "s", "k"), "1");
  // Get and Set use the first match only, so the second entry keeps "2", while Remove takes out
  // both.
  a.Set("s", "k", "3");
  EXPECT_EQ(Entries(a), (std::vector<Entry>{{"s", "k", "3"}, {"s", "k", "2"}}));
  a.Remove("S", "K");
  EXPECT_EQ(a.GetCount(), 0);
}

// Cutting the record short must make Read fail. A negative count is accepted as an empty list, but
// a negative or absurd length fails. Either way the entry set beforehand must be gone.
TEST(KVAttribute, DamagedRecordsFailAndLeaveAnEmptyList) {
  IKVAttribute a;
  a.Set("section", "key", "value");
  const auto bytes = Bytes(a);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVAttribute t;
              return t.Read(s);
            }),
            0u);
  struct Case {
    std::vector<uint8_t> bytes;
    bool ok;
  };
  const Case cases[] = {
      {{0xff, 0xff, 0xff, 0xff}, true},                            // negative count: empty
      {{0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0}, false},               // absurd count
      {{1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 'a'}, false},          // absurd text length
      {{1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // negative length
  };
  for (const Case& c : cases) {
    IKVAttribute t;
    t.Set("s", "k", "v");
    EXPECT_EQ(kvtest::ReadBytes(c.bytes, [&](IKVStream* s) { return t.Read(s); }), c.ok)
        << kvtest::Hex(c.bytes);
    EXPECT_EQ(t.GetCount(), 0);
  }
}

TEST(KVAttribute, CloneAndClonefrom) {
  IKVAttribute empty;
  IKVAttribute* e = empty.Clone();
  EXPECT_EQ(e->GetCount(), 0);
  e->Release();
  IKVAttribute a;
  a.Set("s", "k", "v");
  IKVAttribute b;
  b.Set("x", "y", "z");
  b.Clonefrom(&a);
  EXPECT_EQ(Entries(b), (std::vector<Entry>{{"s", "k", "v"}}));
  // Copying from itself or from null must leave the list as it is; clearing the target first would
  // lose the entry.
  b.Clonefrom(&b);
  b.Clonefrom(nullptr);
  EXPECT_EQ(Entries(b), (std::vector<Entry>{{"s", "k", "v"}}));
  a.Set("s", "k", "changed");
  EXPECT_EQ(GetValue(b, "s", "k"), "v");
}
