/*
 * Checks a list of doubles: access by index, its record, damaged input and copying. A helper reads
 * the whole list through GetCount and GetAt, so most comparisons cover order as well as content.
 * Lists that are about to be read into or copied onto are filled first, which shows that old
 * values are replaced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/lists/IKVSetDouble.h"

namespace {

std::vector<double> Values(const IKVSetDouble& set) {
  std::vector<double> out;
  for (long i = 0; i < set.GetCount(); ++i) out.push_back(set.GetAt(i));
  return out;
}

}  // namespace

TEST(KVSetDouble, BadIndexesAnswerTheMarkerAndChangeNothing) {
  IKVSetDouble set;
  // An empty list has no valid index, so even 0 answers -999.0.
  EXPECT_EQ(set.GetAt(0), -999.0);
  set.Add(1.5);
  set.Add(2.5);
  // With two values, index 2 is the first one past the end.
  for (long index : {-1L, 2L, 50L}) {
    EXPECT_EQ(set.GetAt(index), -999.0) << index;
    set.RemoveAt(index);
  }
  EXPECT_EQ(Values(set), (std::vector<double>{1.5, 2.5}));
  set.RemoveAt(0);
  EXPECT_EQ(Values(set), (std::vector<double>{2.5}));
  set.RemoveAll();
  EXPECT_EQ(set.GetCount(), 0);
}

TEST(KVSetDouble, RecordIsCountThenValues) {
  IKVSetDouble set;
  set.Add(0.5);
  set.Add(-2.25);
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(set.Write(s)); });
  // The count takes four bytes and each value eight, as a little-endian IEEE 754 double: 0.5 is
  // 3fe0000000000000 and -2.25 is c002000000000000, both stored lowest byte first.
  EXPECT_EQ(kvtest::Hex(bytes),
            "02 00 00 00 00 00 00 00 00 00 e0 3f 00 00 00 00 00 00 02 c0");
  IKVSetDouble back;
  back.Add(7.0);
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return back.Read(s); }));
  EXPECT_EQ(Values(back), (std::vector<double>{0.5, -2.25}));

  IKVSetDouble empty;
  EXPECT_EQ(kvtest::Hex(kvtest::WriteBytes([&](IKVStream* s) { empty.Write(s); })),
            "00 00 00 00");
}

TEST(KVSetDouble, DamagedRecordsFailAndLeaveAnEmptyList) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool ok;
  };
  // The first count is -2, which reads as an empty list and succeeds. The second record promises
  // one value but has only four of its eight bytes.
  const Case cases[] = {
      {{0xfe, 0xff, 0xff, 0xff}, true},                      // negative count
      {{0x01, 0, 0, 0, 0, 0, 0, 0}, false},                  // value cut short
      {{0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // absurd count
      {{0x01, 0}, false},                                    // count cut short
  };
  for (const Case& c : cases) {
    IKVSetDouble set;
    // The old value must go whether Read succeeds or fails.
    set.Add(3.0);
    EXPECT_EQ(kvtest::ReadBytes(c.bytes, [&](IKVStream* s) { return set.Read(s); }), c.ok)
        << kvtest::Hex(c.bytes);
    EXPECT_EQ(set.GetCount(), 0) << kvtest::Hex(c.bytes);
  }
  IKVSetDouble set;
  set.Add(1.0);
  set.Add(2.0);
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { set.Write(s); });
  // No shortened form of this 20-byte record may read successfully.
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVSetDouble t;
              return t.Read(s);
            }),
            0u);
}

TEST(KVSetDouble, CloneAndClonefrom) {
  IKVSetDouble set;
  set.Add(1.0);
  set.Add(-4.0);
  IKVSetDouble* clone = set.Clone();
  EXPECT_EQ(Values(*clone), (std::vector<double>{1.0, -4.0}));
  // The clone has its own values, so growing it leaves the source at 2.
  clone->Add(9.0);
  EXPECT_EQ(set.GetCount(), 2);
  IKVSetDouble target;
  target.Add(5.0);
  target.Clonefrom(clone);
  EXPECT_EQ(Values(target), (std::vector<double>{1.0, -4.0, 9.0}));
  // The target is used again after this, so its values must not depend on the clone.
  clone->Release();
  // Copying from itself keeps the list.
  target.Clonefrom(&target);
  EXPECT_EQ(target.GetCount(), 3);
}
