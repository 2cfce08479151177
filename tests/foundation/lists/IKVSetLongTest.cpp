/*
 * Checks a list of whole numbers that can refuse duplicates: its unique flag, access by index,
 * value range, record and copying. The flag acts when a value is added, but not when it is
 * switched on or when a record is read. It travels with the values through records and copies.
 * Damaged records are given to lists that already hold a value, to show that a failed Read empties
 * them and leaves them usable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/lists/IKVSetLong.h"

namespace {

std::vector<long> Values(const IKVSetLong& set) {
  std::vector<long> out;
  for (long i = 0; i < set.GetCount(); ++i) out.push_back(set.GetAt(i));
  return out;
}

// Reads two digits and skips a separator each time; an empty text gives no bytes, which serves the
// case with nothing at all.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 3) {
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

}  // namespace

TEST(KVSetLong, UniqueFlagGovernsAddOnly) {
  IKVSetLong set;
  EXPECT_FALSE(set.GetIsUnique());
  set.Add(5);
  set.Add(5);
  EXPECT_EQ(Values(set), (std::vector<long>{5, 5}));
  set.PutIsUnique(true);
  EXPECT_EQ(Values(set), (std::vector<long>{5, 5}));  // duplicates stay
  // The second 5 was stored before the flag was set, but from now on another 5 is ignored while 6
  // is still added.
  set.Add(5);
  set.Add(6);
  EXPECT_EQ(Values(set), (std::vector<long>{5, 5, 6}));
  // Remove takes out one match per call, so one of the two 5s remains.
  set.Remove(5);
  EXPECT_EQ(Values(set), (std::vector<long>{5, 6}));
  set.Remove(42);
  EXPECT_EQ(Values(set), (std::vector<long>{5, 6}));
  // Emptying the list keeps its flag.
  set.RemoveAll();
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_TRUE(set.GetIsUnique());
}

TEST(KVSetLong, BadIndexesAndMissingValues) {
  IKVSetLong set;
  EXPECT_EQ(set.Find(3), -1);
  set.Add(3);
  set.Add(4);
  // Index 2 equals the count and is already out of range; GetAt answers -9999 and RemoveAt does
  // nothing.
  for (long index : {-1L, 2L, 99L}) {
    EXPECT_EQ(set.GetAt(index), -9999) << index;
    set.RemoveAt(index);
  }
  EXPECT_EQ(Values(set), (std::vector<long>{3, 4}));
  EXPECT_EQ(set.Find(4), 1);
  EXPECT_EQ(set.Find(5), -1);
  set.RemoveAt(0);
  EXPECT_EQ(Values(set), (std::vector<long>{4}));
}

TEST(KVSetLong, ValuesOutsideThirtyTwoBitsAreRefused) {
  IKVSetLong set;
  // The first two values are the limits of a signed 32-bit number and are accepted; the next two
  // lie one step outside them.
  set.Add(2147483647L);
  set.Add(-2147483647L - 1);
  set.Add(2147483648L);
  set.Add(-2147483649L);
  EXPECT_EQ(Values(set), (std::vector<long>{2147483647L, -2147483647L - 1}));
  // Cut to 32 bits, 2147483648 would become -2147483648, which is stored at index 1. Find must
  // answer -1 and not match it.
  EXPECT_EQ(set.Find(2147483648L), -1);
}

TEST(KVSetLong, RecordHasTheFlagBeforeTheCount) {
  IKVSetLong set;
  set.PutIsUnique(true);
  for (long v : {7L, -1L, 70000L}) set.Add(v);
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(set.Write(s)); });
  // One flag byte, a four-byte count of 3, then four bytes per value, lowest first: -1 is ff ff ff
  // ff, and 70000 is hex 11170, stored as 70 11 01 00.
  EXPECT_EQ(kvtest::Hex(bytes), "01 03 00 00 00 07 00 00 00 ff ff ff ff 70 11 01 00");

  IKVSetLong back;
  // The target starts with another value and the flag off, so both must come from the record.
  back.Add(99);
  ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return back.Read(s); }));
  EXPECT_EQ(Values(back), (std::vector<long>{7, -1, 70000}));
  EXPECT_TRUE(back.GetIsUnique());

  IKVSetLong empty;
  EXPECT_EQ(kvtest::Hex(kvtest::WriteBytes([&](IKVStream* s) { empty.Write(s); })),
            "00 00 00 00 00");
}

TEST(KVSetLong, ReadKeepsDuplicatesWhateverTheFlag) {
  IKVSetLong set;
  // The flag is on and 5 appears twice; both are kept, since a record is restored as it was
  // written.
  ASSERT_TRUE(kvtest::ReadBytes(FromHex("01 02 00 00 00 05 00 00 00 05 00 00 00"),
                                [&](IKVStream* s) { return set.Read(s); }));
  EXPECT_EQ(Values(set), (std::vector<long>{5, 5}));
}

TEST(KVSetLong, DamagedRecordsFailAndLeaveAnEmptyList) {
  struct Case {
    const char* hex;
    bool ok;
  };
  const Case cases[] = {
      {"00 ff ff ff ff", true},                 // negative count: empty list
      {"00 00 00 00 00", true},                 // zero count
      {"00 02 00 00 00 05 00 00 00", false},    // one value short
      {"00 ff ff ff 7f 05 00 00 00", false},    // count far beyond the bytes
      {"01 00 00 00", false},                   // count cut short
      {"", false},                              // nothing at all
  };
  for (const Case& c : cases) {
    IKVSetLong set;
    // Gives Read something to drop, so a count of 0 afterwards means something.
    set.Add(1);
    EXPECT_EQ(kvtest::ReadBytes(FromHex(c.hex), [&](IKVStream* s) { return set.Read(s); }),
              c.ok)
        << c.hex;
    EXPECT_EQ(set.GetCount(), 0) << c.hex;
    set.Add(8);
    EXPECT_EQ(set.GetAt(0), 8) << c.hex;  // still usable
  }
}

TEST(KVSetLong, EveryTruncationFails) {
  IKVSetLong set;
  for (long v : {1L, 2L, 3L}) set.Add(v);
  const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { set.Write(s); });
  // The full record is 1 + 4 + 3 * 4 = 17 bytes, and no shorter part of it may pass.
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVSetLong t;
              return t.Read(s);
            }),
            0u);
}

TEST(KVSetLong, CloneAndClonefromCopyValuesAndFlag) {
  IKVSetLong set;
  set.PutIsUnique(true);
  set.Add(1);
  set.Add(2);
  IKVSetLong* clone = set.Clone();
  EXPECT_EQ(Values(*clone), (std::vector<long>{1, 2}));
  EXPECT_TRUE(clone->GetIsUnique());
  // The clone's flag is on too, but 3 is new to it, so it is added; the source keeps its two
  // values.
  clone->Add(3);
  EXPECT_EQ(set.GetCount(), 2);

  IKVSetLong target;
  target.Add(9);
  target.Clonefrom(clone);
  EXPECT_EQ(Values(target), (std::vector<long>{1, 2, 3}));
  EXPECT_TRUE(target.GetIsUnique());
  clone->Release();

  // Copying from itself keeps the list.
  target.Clonefrom(&target);
  EXPECT_EQ(Values(target), (std::vector<long>{1, 2, 3}));
  // A null source is ignored and the three values stay.
  target.Clonefrom(nullptr);
  EXPECT_EQ(target.GetCount(), 3);
}
