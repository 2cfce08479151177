/*
 * Checks an ordered list of object pointers: inserting, replacing, removing, direct access to its
 * elements and copying. The fixture owns the objects and the lists hold plain pointers to them, so
 * emptying or destroying a list must not delete anything. Each object's value equals its position
 * in the fixture, which lets the tests compare a list's order as plain numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/lists/IKVSet.h"

namespace {

// Derives from IUnknow so that its pointer can go into the list; Values casts it back, which is
// valid only because these tests store nothing but Item objects.
struct Item : IUnknow {
  explicit Item(int v) : value(v) {}
  int value;
};

std::vector<int> Values(const IKVSet& set) {
  std::vector<int> out;
  for (long i = 0; i < set.GetCount(); ++i) out.push_back(static_cast<Item*>(set.GetAt(i))->value);
  return out;
}

class KVSetTest : public ::testing::Test {
 protected:
  KVSetTest() {
    for (int i = 0; i < 4; ++i) items.push_back(std::make_unique<Item>(i));
  }
  // Leaves items[3] unused, so a 3 in a result marks the object that a test inserted or set.
  void FillThree(IKVSet& set) {
    for (int i = 0; i < 3; ++i) set.Add(items[i].get());
  }
  std::vector<std::unique_ptr<Item>> items;
};

}  // namespace

TEST_F(KVSetTest, InsertAtClampsAndAppends) {
  struct Case {
    long index;
    std::vector<int> expected;
  };
  // Negative indexes go to the front. Index 3 equals the count and appends, and 100 is clamped to
  // the same place.
  const Case cases[] = {
      {-5, {3, 0, 1, 2}}, {0, {3, 0, 1, 2}}, {1, {0, 3, 1, 2}},
      {3, {0, 1, 2, 3}},  {100, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    IKVSet set;
    FillThree(set);
    set.InsertAt(c.index, items[3].get());
    EXPECT_EQ(Values(set), c.expected) << "index " << c.index;
  }
  for (long index : {-1L, 0L, 7L}) {
    IKVSet empty;
    empty.InsertAt(index, items[3].get());
    EXPECT_EQ(Values(empty), std::vector<int>{3}) << "index " << index;
  }
}

TEST_F(KVSetTest, BadIndexesAreIgnoredOrAnswerNull) {
  IKVSet set;
  FillThree(set);
  // SetAt with an index equal to the count must not append; only InsertAt accepts that position.
  for (long index : {-1L, 3L, 1000L}) {
    EXPECT_EQ(set.GetAt(index), nullptr);
    set.SetAt(index, items[3].get());
    set.RemoveAt(index);
  }
  EXPECT_EQ(Values(set), (std::vector<int>{0, 1, 2}));
  // The list goes from 0, 1, 2 to 0, 3, 2, and then to 3, 2.
  set.SetAt(1, items[3].get());
  set.RemoveAt(0);
  EXPECT_EQ(Values(set), (std::vector<int>{3, 2}));
}

TEST_F(KVSetTest, AddressOfTheContiguousElements) {
  IKVSet set;
  EXPECT_EQ(set.GetAddress(), nullptr);
  set.Add(items[2].get());
  ASSERT_NE(set.GetAddress(), nullptr);
  EXPECT_EQ(set.GetAddress()[0], items[2].get());
  // The address is fetched again after Add, since contiguous storage may move when it grows.
  set.Add(items[1].get());
  EXPECT_EQ(set.GetAddress()[1], items[1].get());
}

TEST_F(KVSetTest, ClearDropsPointersOnly) {
  IKVSet set;
  FillThree(set);
  set.Clear();
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_EQ(items[1]->value, 1);  // still alive and usable
}

TEST_F(KVSetTest, CloneAndClonefrom) {
  IKVSet set;
  FillThree(set);
  IKVSet* clone = set.Clone();
  EXPECT_EQ(Values(*clone), (std::vector<int>{0, 1, 2}));
  clone->RemoveAt(0);
  EXPECT_EQ(set.GetCount(), 3);

  IKVSet target;
  target.Add(items[3].get());
  target.Clonefrom(clone);
  EXPECT_EQ(Values(target), (std::vector<int>{1, 2}));
  clone->Release();

  // Neither itself nor null as the source may empty the list.
  target.Clonefrom(&target);
  EXPECT_EQ(Values(target), (std::vector<int>{1, 2}));
  target.Clonefrom(nullptr);
  EXPECT_EQ(Values(target), (std::vector<int>{1, 2}));
}
