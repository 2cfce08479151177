/*
 * Exercises the list of byte blocks kept under a section and a key: storing, looking up, removing,
 * copying and turning it into a record and back. The tests compare written records byte for byte,
 * so they fix the stored layout as well as the behaviour. Input that is refused or damaged is
 * checked for what it leaves behind, both in the list and in the caller's variables.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/KVTestSupport.h"
#include "foundation/attributes/IKVBinAttribute.h"

namespace {

const unsigned char kData[] = {0xde, 0xad, 0xbe, 0xef};

std::vector<uint8_t> Bytes(const IKVBinAttribute& a) {
  return kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(a.Write(s)); });
}

}  // namespace

TEST(KVBinAttribute, SetGetWithNamesTrimmedAndCaseFree) {
  IKVBinAttribute a;
  a.Set(" Sec ", "Key\t", kData, 4);
  unsigned long length = 0;
  // A null buffer asks for the length alone; the next Get then copies the bytes.
  EXPECT_TRUE(a.Get("SEC", "key", nullptr, length));
  EXPECT_EQ(length, 4u);
  unsigned char out[8] = {};
  EXPECT_TRUE(a.Get("sec", "KEY", out, length));
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(kData, kData + 4));
  // Setting an existing pair replaces its block, so the count stays 1 and the length drops from 4
  // to 2.
  a.Set("sec", "key", kData, 2);
  EXPECT_EQ(a.GetCount(), 1);
  EXPECT_TRUE(a.Get("sec", "key", nullptr, length));
  EXPECT_EQ(length, 2u);

  // A failed Get must leave the caller's length as it was, here 77.
  unsigned long untouched = 77;
  EXPECT_FALSE(a.Get("sec", "missing", out, untouched));
  EXPECT_FALSE(a.Get("", "key", out, untouched));
  EXPECT_EQ(untouched, 77u);
  // An empty section and a key that is blank after trimming are refused too, so the count stays 1.
  a.Set("", "k", kData, 1);
  a.Set("s", "  ", kData, 1);
  a.Set("s", "k", nullptr, 3);  // missing bytes are refused
  EXPECT_EQ(a.GetCount(), 1);
}

TEST(KVBinAttribute, EmptyBlocks) {
  IKVBinAttribute a;
  // Null data is accepted when the length is 0, and the entry exists with an empty block.
  a.Set("s", "k", nullptr, 0);
  unsigned long length = 9;
  unsigned char out[2] = {0x55, 0x55};
  EXPECT_TRUE(a.Get("s", "k", out, length));
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(out[0], 0x55);
  EXPECT_EQ(kvtest::Hex(Bytes(a)),
            "01 00 00 00 01 00 00 00 73 01 00 00 00 6b 00 00 00 00");
}

TEST(KVBinAttribute, SizedFormsCopyAtMostTheBuffer) {
  IKVBinAttribute a;
  a.Set("section", "key", kData, 4);
  // The fourth byte guards the end: with a size of 3 it must keep 0x55, while length still reports
  // the full 4.
  unsigned char out[4] = {0, 0, 0, 0x55};
  unsigned long length = 0;
  EXPECT_TRUE(a.Get("section", "key", out, 3, length));
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(out, out + 4)), "de ad be 55");
  char s[4], k[8];
  unsigned char d[2] = {};
  // Texts are cut to leave room for the terminator, so "section" in four chars becomes "sec".
  EXPECT_TRUE(a.GetAt(0, s, sizeof s, k, sizeof k, d, sizeof d, length));
  EXPECT_STREQ(s, "sec");
  EXPECT_STREQ(k, "key");
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(d, d + 2)), "de ad");
  EXPECT_FALSE(a.GetAt(1, s, sizeof s, k, sizeof k, d, sizeof d, length));
  EXPECT_FALSE(a.GetAt(-1, s, k, d, length));
}

TEST(KVBinAttribute, RemoveAndClear) {
  IKVBinAttribute a;
  a.Set("a", "1", kData, 1);
  a.Set("b", "1", kData, 2);
  a.Set("a", "2", kData, 3);
  // Without a key, Remove drops the whole section, whatever its case: both "a" entries go and "b"
  // moves to index 0.
  a.Remove("A");
  EXPECT_EQ(a.GetCount(), 1);
  char s[4], k[4];
  unsigned long length = 0;
  ASSERT_TRUE(a.GetAt(0, s, k, nullptr, length));
  EXPECT_STREQ(s, "b");
  EXPECT_EQ(length, 2u);
  a.Set("b", "2", kData, 1);
  a.Remove("b", "1");
  ASSERT_TRUE(a.GetAt(0, s, k, nullptr, length));
  EXPECT_STREQ(k, "2");
  a.RemoveAt(5);
  EXPECT_EQ(a.GetCount(), 1);
  a.Clear();
  EXPECT_EQ(a.GetCount(), 0);
}

TEST(KVBinAttribute, RecordRoundTripAndCopies) {
  IKVBinAttribute a;
  a.Set("s", "k", kData, 4);
  a.Set("t", "z", nullptr, 0);
  const auto bytes = Bytes(a);
  EXPECT_EQ(kvtest::Hex(bytes),
            "02 00 00 00 01 00 00 00 73 01 00 00 00 6b 04 00 00 00 de ad be ef "
            "01 00 00 00 74 01 00 00 00 7a 00 00 00 00");
  IKVBinAttribute back;
  // This entry must be gone after Read, which replaces the list and does not append.
  back.Set("x", "x", kData, 1);
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return back.Read(s); }));
  EXPECT_EQ(kvtest::Hex(Bytes(back)), kvtest::Hex(bytes));

  IKVBinAttribute* clone = a.Clone();
  a.Set("s", "k", kData, 1);
  unsigned long length = 0;
  EXPECT_TRUE(clone->Get("s", "k", nullptr, length));
  EXPECT_EQ(length, 4u);
  IKVBinAttribute target;
  target.Clonefrom(clone);
  // Copying from itself or from null must leave the entries unchanged.
  target.Clonefrom(&target);
  target.Clonefrom(nullptr);
  EXPECT_EQ(kvtest::Hex(Bytes(target)), kvtest::Hex(bytes));
  clone->Release();
}

TEST(KVBinAttribute, DamagedRecordsFailAndLeaveAnEmptyList) {
  IKVBinAttribute a;
  a.Set("s", "k", kData, 4);
  const auto bytes = Bytes(a);
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVBinAttribute t;
              return t.Read(s);
            }),
            0u);
  // A data length far beyond the file.
  std::vector<uint8_t> huge = bytes;
  // Bytes 14 to 17 hold the data length: 4 for the count, 5 for "s" with its length and 5 for "k"
  // come before it.
  huge[14] = 0xff;
  huge[15] = 0xff;
  huge[16] = 0xff;
  huge[17] = 0xff;
  IKVBinAttribute t;
  t.Set("x", "y", kData, 1);
  EXPECT_FALSE(kvtest::ReadBytes(huge, [&](IKVStream* s) { return t.Read(s); }));
  EXPECT_EQ(t.GetCount(), 0);
}
