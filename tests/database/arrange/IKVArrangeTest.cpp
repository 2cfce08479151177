/*
 * These tests fix how an arrangement repeats a data box: the order and offsets of the copies, the
 * box around them all, and the stored record. Most set up a grid or a list of custom offsets, walk
 * it through Offsets, or write it, read it back and compare bytes. The record tests rely on exact
 * byte positions, so any change of the layout shows up here. Refused input must also leave the
 * target as it was, which is checked by comparing records taken before and after.
 */
#include "database/arrange/IKVArrange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/KVTestSupport.h"
#include "database/arrange/CKVArrange.h"
#include "platform/text/KVNumbers.h"

namespace {

// StartRegion already yields the first copy, hence the do loop; an arrangement with no copies
// gives "none".
std::string Offsets(IKVArrange& a) {
  std::string out;
  double dx = 0, dy = 0;
  if (!a.StartRegion(dx, dy)) return "none";
  do {
    // Negated zero offsets print as 0.
    out += (out.empty() ? "" : " ") + kvp::Format("(%g,%g)", dx + 0.0, dy + 0.0);
  } while (a.NextRegion(dx, dy));
  return out;
}

std::vector<uint8_t> RecordOf(IKVArrange& a, short version = 1002) {
  return kvtest::WriteBytes([&](IKVStream* s) {
    s->GetImpl()->SetVersion(version);
    EXPECT_TRUE(a.Write(s));
  });
}

bool ReadInto(IKVArrange& a, const std::vector<uint8_t>& bytes, short version = 1002) {
  // A record counts as read only when no byte is left over, so a reader that stops early fails
  // here.
  return kvtest::ReadBytes(
      bytes, [&](IKVStream* s) { return a.Read(s) && s->GetRemaining() == 0; }, version);
}

std::vector<double> DataBound(IKVArrange& a) {
  double x1, y1, x2, y2;
  EXPECT_TRUE(a.GetArrangeDataBound(x1, y1, x2, y2));
  return {x1, y1, x2, y2};
}

TEST(IKVArrangeTest, FreshArrangementIsOneCopyAtTheOriginAndWrites88Bytes) {
  IKVArrange a;
  EXPECT_FALSE(a.GetIsEnabled());
  long rows, columns;
  double xs, ys;
  a.GetArrangeCfg(rows, xs, columns, ys);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(columns, 1);
  short t, xd, yd;
  a.GetArrangeOrder(t, xd, yd);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(xd, 1);
  EXPECT_EQ(yd, 0);
  // The record adds up as 1 flag byte, two counts of 4, 32 bytes of spacings and shifts, 6 of
  // order and 32 of data box, 79 in all. Three more bytes, a 4-byte copy count at 82, a marker and
  // an end byte make 88. No walk has taken place yet, so the count is still 0.
  const std::string zeros32 = kvtest::Hex(std::vector<uint8_t>(32, 0));
  EXPECT_EQ(kvtest::Hex(RecordOf(a)), "00 01 00 00 00 01 00 00 00 " + zeros32 +
                                          " 00 00 01 00 00 00 " + zeros32 +
                                          " 00 00 00 00 00 00 00 00 01");
  EXPECT_EQ(RecordOf(a).size(), 88u);
  a.SetOrginDataBound(1, 2, 3, 4);
  EXPECT_EQ(Offsets(a), "(0,0)");
  EXPECT_EQ(DataBound(a), (std::vector<double>{1, 2, 3, 4}));
  // The table of the walk is part of the record: one copy adds 16 + 6 bytes.
  EXPECT_EQ(RecordOf(a).size(), 110u);
}

// In spacing mode 0 the step is the box size plus the spacing, so 10 + 2 gives 12 across and 5 + 1
// gives 6 up; in mode 1 the spacing is itself the step. Every second row, or column when traversal
// is 1, runs backwards, so the walk never jumps back to the start of a line.
TEST(IKVArrangeTest, GridWalksAreSerpentine) {
  struct Case {
    long rows, columns;
    double xSpacing, ySpacing;
    short traversal, xDirection, yDirection, spacingMode;
    double oddColumnYShift, oddRowXShift;
    const char* offsets;
  } cases[] = {
      {2, 3, 2, 1, 0, 1, 0, 0, 0, 0, "(0,0) (12,0) (24,0) (24,6) (12,6) (0,6)"},
      {2, 3, 2, 1, 1, 1, 0, 0, 0, 0, "(0,0) (0,6) (12,6) (12,0) (24,0) (24,6)"},
      {2, 3, 2, 1, 0, 0, 0, 0, 0, 0, "(0,0) (-12,0) (-24,0) (-24,6) (-12,6) (0,6)"},
      {2, 3, 2, 1, 0, 1, 1, 0, 0, 0, "(0,0) (12,0) (24,0) (24,-6) (12,-6) (0,-6)"},
      {2, 3, 2, 1, 0, 1, 0, 1, 0, 0, "(0,0) (2,0) (4,0) (4,1) (2,1) (0,1)"},
      {2, 2, 0, 0, 0, 1, 0, 1, 0.5, 1.5, "(0,0) (0,0.5) (1.5,0.5) (1.5,0)"},
      // The combination of every order field, spacing mode 1 and both shifts.
      {3, 2, 7, 4, 0, 0, 1, 1, 0.5, 1.5,
       "(0,0) (-7,-0.5) (-8.5,-4.5) (-1.5,-4) (0,-8) (-7,-8.5)"},
      {1, 4, 1, 1, 1, 1, 0, 0, 0, 0, "(0,0) (11,0) (22,0) (33,0)"},
  };
  for (const Case& c : cases) {
    IKVArrange a;
    a.SetIsEnabled(true);
    a.SetOrginDataBound(0, 0, 10, 5);
    // The setter pairs each count with a spacing, while the table lists both counts first; mind
    // the order when adding a case.
    a.SetArrangeCfg(c.rows, c.xSpacing, c.columns, c.ySpacing);
    a.SetArrangeOrder(c.traversal, c.xDirection, c.yDirection);
    a.SetArrangeType(c.spacingMode);
    // The shifts follow the directions as well. In the 3 by 2 case, row 1 and column 1 give x = -7
    // - 1.5 = -8.5 and y = -4 - 0.5 = -4.5.
    a.SetArrangeCfgEx(c.oddColumnYShift, c.oddRowXShift);
    EXPECT_EQ(Offsets(a), c.offsets) << c.rows << "x" << c.columns << " t" << c.traversal;
    EXPECT_EQ(a.GetReginNumber(), c.rows * c.columns);
  }
}

TEST(IKVArrangeTest, DataBoundCoversEveryCopy) {
  IKVArrange a;
  a.SetArrangeCfg(3, 7, 2, 4);
  a.SetArrangeType(1);
  a.SetArrangeOrder(0, 0, 1);
  a.SetArrangeCfgEx(0.5, 1.5);
  a.SetOrginDataBound(0, 0, 10, 5);
  // The farthest copies lie at x -8.5 and y -8.5, while the copy at the origin keeps the upper
  // corner at 10, 5.
  EXPECT_EQ(DataBound(a), (std::vector<double>{-8.5, -8.5, 10, 5}));

  IKVArrange custom;
  custom.SetCustomType(true);
  custom.AddOffsetArray(5, 0);
  custom.AddOffsetArray(20, 0);
  custom.SetOrginDataBound(0, 0, 10, 10);
  // Relative to the first offset the second copy lies 20 - 5 = 15 to the right, so the box ends at
  // 10 + 15 = 25.
  EXPECT_EQ(DataBound(custom), (std::vector<double>{0, 0, 25, 10}));
  long rows, columns;
  double xs, ys;
  custom.GetArrangeCfg(rows, xs, columns, ys);
  // In custom mode the configuration reads as one row with a column for each offset.
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(columns, 2);
  // The copies are relative to the first: (5, 0) is where the data itself is drawn.
  EXPECT_EQ(Offsets(custom), "(5,0) (20,0)");
}

TEST(IKVArrangeTest, CustomModeWithoutOffsetsHasNoCopies) {
  IKVArrange a;
  a.SetCustomType(true);
  // The values 7 and 8 show that a failing StartRegion leaves its outputs alone.
  double dx = 7, dy = 8;
  EXPECT_FALSE(a.StartRegion(dx, dy));
  EXPECT_EQ(dx, 7);
  EXPECT_EQ(dy, 8);
  EXPECT_EQ(a.GetReginNumber(), 0);
}

TEST(IKVArrangeTest, DisablingResetsCountsAndSpacingsButKeepsTheRest) {
  IKVArrange a;
  a.SetIsEnabled(true);
  a.SetArrangeCfg(4, 2, 5, 3);
  a.SetArrangeCfgEx(1, 2);
  a.SetArrangeOrder(1, 0, 1);
  a.SetArrangeType(1);
  a.SetCustomType(true);
  a.AddOffsetArray(9, 9);
  a.SetIsEnabled(false);
  EXPECT_FALSE(a.GetIsEnabled());
  // Custom mode reports the number of its offsets as columns, so it must be off before the grid's
  // own counts can be read.
  a.SetCustomType(false);
  long rows, columns;
  double xs, ys, s1, s2;
  a.GetArrangeCfg(rows, xs, columns, ys);
  a.GetArrangeCfgEx(s1, s2);
  EXPECT_EQ(std::vector<double>({double(rows), xs, double(columns), ys, s1, s2}),
            std::vector<double>({1, 0, 1, 0, 0, 0}));
  short t, xd, yd;
  a.GetArrangeOrder(t, xd, yd);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(a.GetArrangeType(), 1);
  a.SetCustomType(true);
  a.GetArrangeCfg(rows, xs, columns, ys);
  EXPECT_EQ(columns, 1);  // the custom offset is still there
}

TEST(IKVArrangeTest, TurnFlagsStayWithTheirCopyAcrossRebuilds) {
  IKVArrange a;
  a.SetArrangeCfg(2, 0, 3, 0);
  EXPECT_EQ(a.GetReginNumber(), 6);
  // Six copies have the indexes 0 to 5, so 3 is accepted and 6 refused.
  EXPECT_TRUE(a.SetRegionEx(3, 1, 42));
  EXPECT_FALSE(a.SetRegionEx(6, 1, 42));
  double dx, dy;
  // A new walk starts after the flag was set; the flag must still be found at index 3 afterwards.
  ASSERT_TRUE(a.StartRegion(dx, dy));
  short flag = 0;
  long value = 0;
  ASSERT_TRUE(a.GetRegionEx(3, flag, value));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(value, 42);
  // The variables still hold 1 from copy 3, so a call that wrote nothing would be noticed.
  ASSERT_TRUE(a.GetRegionEx(2, flag, value));
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(a.GetRegionEx(-1, flag, value));
  EXPECT_FALSE(a.GetRegion(6, dx, dy));
}

TEST(IKVArrangeTest, RowsColumnsAndIndexesAreInverse) {
  for (short traversal : {0, 1}) {
    IKVArrange a;
    a.SetArrangeCfg(3, 0, 4, 0);
    a.SetArrangeOrder(traversal, 1, 0);
    for (long i = 0; i < 12; ++i) {
      long r = -1, c = -1;
      ASSERT_TRUE(a.GalReginRowCol(i, r, c));
      EXPECT_EQ(a.GalRegionIndex(r, c), i) << traversal << " " << i;
    }
    // Starting from 5 shows that a refused index sets both outputs to 0 and does not just leave
    // them.
    long r = 5, c = 5;
    EXPECT_FALSE(a.GalReginRowCol(12, r, c));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(a.GalRegionIndex(3, 0), -1);
    EXPECT_EQ(a.GalRegionIndex(0, -1), -1);
  }
  IKVArrange a;
  a.SetArrangeCfg(2, 0, 3, 0);
  long r, c;
  // Row 1 of this 2 by 3 grid runs backwards: index 3 is column 2, index 4 is column 1 and index 5
  // is column 0.
  ASSERT_TRUE(a.GalReginRowCol(4, r, c));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(c, 1);
  ASSERT_TRUE(a.GalReginRowCol(3, r, c));
  EXPECT_EQ(c, 2);

  IKVArrange custom;
  custom.SetCustomType(true);
  custom.AddOffsetArray(1, 1);
  custom.AddOffsetArray(2, 2);
  ASSERT_TRUE(custom.GalReginRowCol(1, r, c));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(custom.GalRegionIndex(0, 1), 1);
  // Custom copies form a single row, so row 1 does not exist, and column 2 lies past the two
  // offsets.
  EXPECT_EQ(custom.GalRegionIndex(1, 0), -1);
  EXPECT_EQ(custom.GalRegionIndex(0, 2), -1);
}

// Counts below 1 are walked as 1 instead of never ending; the fields keep them.
TEST(IKVArrangeTest, CountsBelowOneAreWalkedAsOne) {
  IKVArrange a;
  a.SetIsEnabled(true);
  a.SetArrangeCfg(0, 1, -3, 1);
  a.SetOrginDataBound(0, 0, 1, 1);
  EXPECT_EQ(Offsets(a), "(0,0)");
  long rows, columns;
  double xs, ys;
  a.GetArrangeCfg(rows, xs, columns, ys);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(columns, -3);
  a.SetArrangeCfg(2, 1, 0, 1);
  // The box set above is still 1 by 1, so the second row lies 1 + 1 = 2 higher.
  EXPECT_EQ(Offsets(a), "(0,0) (0,2)");
  IKVArrange back;
  ASSERT_TRUE(ReadInto(back, RecordOf(a)));
  EXPECT_EQ(back.GetReginNumber(), 2);
}

TEST(IKVArrangeTest, HugeGridsYieldABoundedNumberOfCopiesAndDoNotWrite) {
  IKVArrange a;
  // The product is 2 to the power 60, which needs a 64-bit long; the count is capped, while the
  // index computed below is not.
  a.SetArrangeCfg(1L << 30, 1, 1L << 30, 1);
  EXPECT_EQ(a.GetReginNumber(), CKVArrange::kMaxCopies);
  // The last row is odd and walked backwards: its first cell is the last index.
  EXPECT_EQ(a.GalRegionIndex((1L << 30) - 1, 0), (1L << 60) - 1);
  // Reading would refuse the record, so writing fails the stream.
  kvtest::WriteBytes([&](IKVStream* s) {
    s->GetImpl()->SetVersion(1002);
    EXPECT_FALSE(a.Write(s));
    EXPECT_TRUE(s->GetIsError());
  });
}

// A record of 88 bytes must not declare millions of copies that are walked
// and then saved at 22 bytes each; a damaged document declared 1852403707 x 116.
TEST(IKVArrangeTest, RecordsDeclaringMoreCopiesThanTheBoundAreRefused) {
  // The bound is 65536 copies, with counts below 1 taken as 1. So -7 x 65536 just fits, while 256
  // x 257 = 65792 does not. The last two products exceed 32 bits and must not wrap round to a
  // small number.
  struct Case {
    int32_t rows, columns;
    bool reads;
  } cases[] = {
      {256, 256, true},      {1, 65536, true},         {0, 65536, true},
      {-7, 65536, true},     {65537, 1, false},        {256, 257, false},
      {-7, 65537, false},    {1852403707, 116, false}, {INT32_MAX, INT32_MAX, false},
  };
  IKVArrange blank;
  // The blank record holds no copy table, so only the declared counts decide whether it reads.
  const std::vector<uint8_t> fresh = RecordOf(blank);
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = fresh;
    // The row count follows the one flag byte, and the column count follows it at 5.
    std::memcpy(&bytes[1], &c.rows, 4);
    std::memcpy(&bytes[5], &c.columns, 4);
    IKVArrange a;
    // A grid of 2 by 3 differs from a fresh one, so a refused read that reset the object would be
    // noticed.
    a.SetArrangeCfg(2, 1, 3, 1);
    const std::vector<uint8_t> before = RecordOf(a);
    EXPECT_EQ(ReadInto(a, bytes), c.reads) << c.rows << " x " << c.columns;
    if (!c.reads) {
      EXPECT_EQ(RecordOf(a), before) << c.rows << " x " << c.columns;
      continue;
    }
    // The long factor keeps the product in 64 bits.
    EXPECT_EQ(a.GetReginNumber(), std::max(c.rows, 1) * long{std::max(c.columns, 1)});
  }
  // At the bound every copy is walked and saved, and the saved record reads again.
  IKVArrange full;
  full.SetArrangeCfg(256, 1, 256, 1);
  EXPECT_EQ(full.GetReginNumber(), CKVArrange::kMaxCopies);
  const std::vector<uint8_t> saved = RecordOf(full);
  EXPECT_EQ(saved.size(), 88u + 22u * CKVArrange::kMaxCopies);
  IKVArrange back;
  ASSERT_TRUE(ReadInto(back, saved));
  EXPECT_EQ(RecordOf(back), saved);
}

TEST(IKVArrangeTest, RecordRoundTripsWithTableAndFlags) {
  IKVArrange a;
  a.SetIsEnabled(true);
  a.SetArrangeCfg(2, 1.5, 2, 2.5);
  a.SetArrangeCfgEx(0.25, 0.75);
  a.SetArrangeOrder(1, 0, 1);
  a.SetArrangeType(1);
  a.SetOrginDataBound(-1, -2, 3, 4);
  EXPECT_EQ(a.GetReginNumber(), 4);
  a.SetRegionEx(2, 1, -7);
  const std::vector<uint8_t> bytes = RecordOf(a);
  EXPECT_EQ(bytes.size(), 88u + 4 * 22);
  // After the count (at 82): the four offsets, marker 0, four flags and values, end 1.
  double copy1[2];
  // The offsets start at 86 and take 16 bytes each, so copy 1 is at 102. Columns are walked first,
  // so it is row 1 of column 0: the odd-row shift gives -0.75 and the row spacing -2.5, both
  // turned negative by the directions.
  std::memcpy(copy1, &bytes[86 + 16], sizeof copy1);
  EXPECT_EQ(copy1[0], -0.75);
  EXPECT_EQ(copy1[1], -2.5);
  // The four offsets end at 86 + 64 = 150. Each copy then has a 2-byte flag and a 4-byte value;
  // the third entry holds 1 and -7, stored as f9 ff ff ff.
  EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(bytes.begin() + 150, bytes.end())),
            "00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 f9 ff ff ff 00 00 00 00 00 00 01");
  IKVArrange b;
  ASSERT_TRUE(ReadInto(b, bytes));
  EXPECT_EQ(RecordOf(b), bytes);
  short flag;
  long value;
  ASSERT_TRUE(b.GetRegionEx(2, flag, value));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(value, -7);
  IKVArrange* clone = a.Clone();
  EXPECT_EQ(RecordOf(*clone), bytes);
  // The clone is an object of its own, and the caller must release it.
  clone->Release();
}

TEST(IKVArrangeTest, OldVersionRecordEndsAfterTheDataBox) {
  IKVArrange a;
  a.SetCustomType(true);
  a.AddOffsetArray(5, 6);
  a.SetArrangeType(1);
  const std::vector<uint8_t> old = RecordOf(a, 1001);
  // Version 1001 has neither the custom flag nor the copy table, so reading it cannot replace
  // those of the target.
  EXPECT_EQ(old.size(), 79u);
  IKVArrange b;
  b.SetCustomType(true);
  b.AddOffsetArray(1, 2);
  ASSERT_TRUE(ReadInto(b, old, 1001));
  EXPECT_TRUE(b.GetCustomType());  // left as it was
  double dx, dy;
  ASSERT_TRUE(b.GetRegion(0, dx, dy));
  EXPECT_EQ(dx, 1);
  // A record without the flag block ends at a non-zero marker.
  std::vector<uint8_t> shortForm = RecordOf(a);
  // With one copy, the last 8 bytes are the marker, the 6 bytes of flag and value, and the end
  // byte. They are cut off, and a marker of 1 closes the record right after the offset.
  shortForm.resize(shortForm.size() - 6 - 1 - 1);
  shortForm.push_back(1);
  IKVArrange c;
  ASSERT_TRUE(ReadInto(c, shortForm));
  ASSERT_TRUE(c.GetRegion(0, dx, dy));
  EXPECT_EQ(dy, 6);
}

TEST(IKVArrangeTest, ShortOrDamagedRecordsFailAndChangeNothing) {
  IKVArrange a;
  a.SetCustomType(true);
  a.AddOffsetArray(5, 6);
  a.AddOffsetArray(7, 8);
  const std::vector<uint8_t> bytes = RecordOf(a);
  // Each prefix is read by a new object, so nothing carries over from one attempt to the next. The
  // marker 0 announces a flag block, so a cut just behind it must fail too.
  EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
              IKVArrange r;
              return r.Read(s);
            }),
            0u);
  // A copy count beyond the bytes that remain.
  std::vector<uint8_t> huge = bytes;
  // The count at 82 is stored low byte first and becomes 0x0FFFFFFF, or 268435455 copies, far more
  // than the bytes behind it can hold.
  huge[82] = 0xFF;
  huge[83] = 0xFF;
  huge[84] = 0xFF;
  huge[85] = 0x0F;
  IKVArrange b;
  b.SetArrangeCfg(3, 0, 1, 0);
  // The 3 by 1 grid is not the default, so the comparison after the failed read would show a reset
  // as well as a partial load.
  const std::vector<uint8_t> before = RecordOf(b);
  EXPECT_FALSE(ReadInto(b, huge));
  EXPECT_EQ(RecordOf(b), before);
}

}  // namespace
