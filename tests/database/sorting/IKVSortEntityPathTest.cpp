#include "database/sorting/IKVSortEntityPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/base/KVDbBase.h"
#include "database/entities/IKVDbCurve.h"
#include "database/entities/IKVDbPoint.h"
#include "database/sorting/CKVSortEntityPath.h"
#include "geometry/curves/IKVBound.h"
#include "geometry/curves/IKVGePolyline.h"

namespace {

using Entity = KV::db::Owned<IKVDbEntity>;

// An entity that is only its box (or has none); it is chained from its box centre.
class BoxEntity : public IKVDbPoint {
 public:
  BoxEntity(double x0, double y0, double x1, double y1, bool hasBox = true)
      : x0_(x0), y0_(y0), x1_(x1), y1_(y1), hasBox_(hasBox) {}
  IKVBound* GetBound() override { return hasBox_ ? new IKVBound(x0_, x1_, y0_, y1_) : nullptr; }

 private:
  double x0_, y0_, x1_, y1_;
  bool hasBox_;
};

struct Box {
  char label;
  double x0, y0, x1, y1;
};

class Layout {
 public:
  explicit Layout(const std::vector<Box>& boxes) {
    for (const Box& b : boxes) Add(b.label, Entity(new BoxEntity(b.x0, b.y0, b.x1, b.y1)));
  }
  void Add(char label, Entity entity) {
    labels_ += label;
    entities_.push_back(entity.get());
    owned_.push_back(std::move(entity));
  }
  void AddNull(char label) {
    labels_ += label;
    entities_.push_back(nullptr);
  }
  // The labels in machining order.
  std::string Sorted(IKVSortEntityPath& sorter) {
    std::vector<long> order;
    sorter.SortEntityData(entities_, order);
    std::string out(labels_.size(), '?');
    for (size_t k = 0; k < order.size() && k < labels_.size(); ++k) {
      if (order[k] >= 0 && static_cast<size_t>(order[k]) < out.size()) out[order[k]] = labels_[k];
    }
    return out;
  }
  const std::vector<IKVDbEntity*>& Entities() const { return entities_; }

 private:
  std::string labels_;
  std::vector<IKVDbEntity*> entities_;
  std::vector<Entity> owned_;
};

// Unit boxes on a grid: columns at u = 0, 10, 20, ..., rows at v = 0 and 10,
// labelled a, b (first column, low and high v), c, d, ...; given in a shuffled order.
std::vector<Box> Grid(int columns, bool swapAxes) {
  std::vector<Box> boxes;
  for (int c = columns - 1; c >= 0; --c) {
    for (int r = 1; r >= 0; --r) {
      const double u = 10.0 * c, v = 10.0 * r;
      const char label = static_cast<char>('a' + 2 * c + r);
      boxes.push_back(swapAxes ? Box{label, v, u, v + 1, u + 1} : Box{label, u, v, u + 1, v + 1});
    }
  }
  return boxes;
}

struct CornerCase {
  int columns;
  short corner;
  bool serpentine;
  bool swapAxes;
  const char* expected;
};

}  // namespace

TEST(IKVSortEntityPath, CornersAndSerpentineRunBandsAndRowsInTheirOrder) {
  const CornerCase cases[] = {
      {3, 0, false, false, "abcdef"}, {3, 0, true, false, "abdcef"},
      {3, 1, false, false, "badcfe"}, {3, 1, true, false, "bacdfe"},
      {3, 2, false, false, "efcdab"}, {3, 2, true, false, "efdcab"},
      {3, 3, false, false, "fedcba"}, {3, 3, true, false, "fecdba"},
      // An even number of bands: the first band run still starts at the chosen v end.
      {2, 0, true, false, "abdc"},    {2, 2, false, false, "cdab"},
      {2, 2, true, false, "cdba"},    {2, 3, false, false, "dcba"},
      {2, 3, true, false, "dcab"},    {2, 7, true, false, "dcab"},
      // Bands across y.
      {3, 0, true, true, "abdcef"},   {3, 3, true, true, "fecdba"},
  };
  for (const CornerCase& c : cases) {
    Layout layout(Grid(c.columns, c.swapAxes));
    IKVSortEntityPath sorter;
    sorter.PutXYFirstFlag(c.swapAxes ? 1 : 0);
    sorter.PutStartPosFlag(c.corner);
    sorter.PutRunSDir(c.serpentine);
    EXPECT_EQ(layout.Sorted(sorter), c.expected)
        << c.columns << " bands, corner " << c.corner << (c.serpentine ? " serpentine" : "")
        << (c.swapAxes ? " y first" : "");
  }
}

TEST(IKVSortEntityPath, ACellIsChainedByNearestNeighbourFromItsStartCorner) {
  // One band (fixed block length) and one row: 2 x 2 boxes centred at a (0, 0),
  // b (3, 0), c (1, 0.5), d (5, 0.2).
  const std::vector<Box> boxes = {{'a', -1, -1, 1, 1},
                                  {'b', 2, -1, 4, 1},
                                  {'c', 0, -0.5, 2, 1.5},
                                  {'d', 4, -0.8, 6, 1.2}};
  for (const auto& [corner, expected] : {std::pair<short, const char*>{0, "acbd"}, {2, "dbca"}}) {
    Layout layout(boxes);
    IKVSortEntityPath sorter;
    sorter.PutBlockLength(100.0);
    sorter.PutStartPosFlag(corner);
    EXPECT_EQ(layout.Sorted(sorter), expected) << "corner " << corner;
  }
}

TEST(IKVSortEntityPath, AComputedBlockLengthIgnoresAFrameAndIsKept) {
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    double expected;
  };
  const Case cases[] = {
      {"largest extent", {{'a', 0, 0, 1, 1}, {'b', 10, 0, 13, 1}, {'c', 27, 0, 29, 1}}, 3.3},
      {"frame", {{'f', 0, 0, 30, 30}, {'a', 1, 1, 4, 2}, {'b', 10, 1, 12, 2}}, 3.3},
      {"frame within 0.1", {{'f', 0.05, 0, 30, 30}, {'a', 0, 1, 3, 2}, {'b', 10, 1, 12, 2}}, 3.3},
      // Extents within 0.01 of each other count once.
      {"near frame", {{'f', 0, 0, 30, 30}, {'g', 0, 0, 29.995, 29}, {'a', 1, 1, 3, 2}}, 2.2},
      {"only a frame", {{'f', 0, 0, 30, 30}}, 33.0},
  };
  for (const Case& c : cases) {
    Layout layout(c.boxes);
    IKVSortEntityPath sorter;
    layout.Sorted(sorter);
    EXPECT_NEAR(sorter.GetImpl()->GetBlockLength(), c.expected, 1e-9) << c.name;
  }
  // The computed length stays for later calls until it is set again.
  IKVSortEntityPath sorter;
  Layout first(cases[0].boxes);
  first.Sorted(sorter);
  Layout second(cases[4].boxes);
  second.Sorted(sorter);
  EXPECT_NEAR(sorter.GetImpl()->GetBlockLength(), 3.3, 1e-9);
  sorter.PutBlockLength(0.0);
  second.Sorted(sorter);
  EXPECT_NEAR(sorter.GetImpl()->GetBlockLength(), 33.0, 1e-9);
}

TEST(IKVSortEntityPath, AWideEntityJoinsTheBandItsCentreLiesIn) {
  // Block length 10: w (u 2 .. 13, centre 7.5) is wider than 9.9 and joins
  // band 0 below a; x (u 2 .. 20, centre 11) does not and starts band 1.
  Layout layout({{'a', 0, 0, 1, 1}, {'w', 2, -5, 13, -4}, {'z', 12, 0, 13, 1}});
  IKVSortEntityPath sorter;
  sorter.PutBlockLength(10.0);
  sorter.PutRunSDir(false);
  EXPECT_EQ(layout.Sorted(sorter), "waz");
  Layout beyond({{'a', 0, 0, 1, 1}, {'x', 2, -5, 20, -4}, {'z', 12, 0, 13, 1}});
  EXPECT_EQ(beyond.Sorted(sorter), "axz");
}

TEST(IKVSortEntityPath, InnerFirstPutsEnclosedEntitiesBeforeTheirContour) {
  // Contour C holds H1 and R, and R holds H2; the chain meets C second.
  const std::vector<Box> boxes = {{'C', 0, 0, 10, 10}, {'H', 1, 1, 2, 2},   {'R', 6, 6, 9, 9},
                                  {'h', 7, 7, 8, 8},   {'P', 20, 0, 21, 1}};
  for (const auto& [inner, expected] :
       {std::pair<bool, const char*>{false, "HCRhP"}, {true, "HhRCP"}}) {
    Layout layout(boxes);
    IKVSortEntityPath sorter;
    sorter.PutFirstInner(inner);
    EXPECT_EQ(layout.Sorted(sorter), expected) << (inner ? "inner first" : "chain only");
  }
}

// A closed 10 x 10 square at (x, 0) whose cut starts at vertex start.
Entity Square(double x, long start) {
  Entity entity(new IKVDbCurve);
  auto* curve = static_cast<IKVDbCurve*>(entity.get());
  auto* square = new IKVGePolyline;
  for (const KVGePoint& p : {KVGePoint(x, 0), KVGePoint(x + 10, 0), KVGePoint(x + 10, 10),
                             KVGePoint(x, 10), KVGePoint(x, 0)}) {
    square->Add(p);
  }
  curve->SetGeCurve(square);
  curve->SetImportPointParam(static_cast<double>(start));
  return entity;
}

TEST(IKVSortEntityPath, OfTwoIdenticalBoxesTheFirstInAreaOrderComesFirst) {
  // a starts at its far corner (10, 10), b at the near one (0, 0): the
  // chain takes b first; a is first in area order, so it is b's child.
  for (const auto& [inner, expected] : {std::pair<bool, const char*>{false, "ba"}, {true, "ab"}}) {
    Layout layout({});
    layout.Add('a', Square(0, 2));
    layout.Add('b', Square(0, 0));
    IKVSortEntityPath sorter;
    sorter.PutFirstInner(inner);
    EXPECT_EQ(layout.Sorted(sorter), expected) << (inner ? "inner first" : "chain only");
  }
}

TEST(IKVSortEntityPath, ACurveIsChainedFromItsImportPoint) {
  // One cell: p starts at (0, 0); q's cut starts at (12, 0) or at its far
  // corner (22, 10), farther from p than r's box centre (20.5, 0.5).
  for (const auto& [qStart, expected] : {std::pair<long, const char*>{0, "pqr"}, {2, "prq"}}) {
    Layout layout({});
    layout.Add('p', Square(0, 0));
    layout.Add('q', Square(12, qStart));
    layout.Add('r', Entity(new BoxEntity(20, 0, 21, 1)));
    IKVSortEntityPath sorter;
    sorter.PutBlockLength(100.0);
    sorter.PutFirstInner(false);
    EXPECT_EQ(layout.Sorted(sorter), expected) << "q starts at vertex " << qStart;
  }
}

TEST(IKVSortEntityPath, EntriesWithoutABoxComeLastInInputOrder) {
  Layout layout({});
  layout.AddNull('x');
  layout.Add('b', Entity(new BoxEntity(10, 0, 11, 1)));
  layout.Add('y', Entity(new BoxEntity(0, 0, 0, 0, false)));
  layout.Add('a', Entity(new BoxEntity(0, 0, 1, 1)));
  layout.AddNull('z');
  IKVSortEntityPath sorter;
  EXPECT_EQ(layout.Sorted(sorter), "abxyz");

  Layout none({});
  none.AddNull('x');
  none.AddNull('y');
  EXPECT_EQ(none.Sorted(sorter), "xy");

  std::vector<long> order{7};
  sorter.SortEntityData({}, order);
  EXPECT_EQ(order, std::vector<long>{7});  // an empty list leaves the order as it was
}

TEST(IKVSortEntityPath, FarEntitiesAreChainedToo) {
  // One cell; the second entity lies 1e7 away from the first.
  Layout layout({{'a', 0, 0, 1, 1}, {'f', 1e7, 0, 1e7 + 1, 1}, {'b', 5, 0, 6, 1}});
  IKVSortEntityPath sorter;
  sorter.PutBlockLength(2e7);
  EXPECT_EQ(layout.Sorted(sorter), "abf");
}

TEST(IKVSortEntityPath, ManyRowsAndCellsKeepTheirOrder) {
  // A band of 1,200 rows followed by a second band, and a row of 1,500
  // chained boxes followed by a second row: the long run keeps its order
  // along v (or u) and the entity after it stays last.
  struct Case {
    const char* name;
    bool rows;
    short corner;
  };
  for (const Case& c : {Case{"rows", true, 0}, Case{"rows from high v", true, 1},
                        Case{"cell", false, 0}, Case{"cell from high u", false, 2}}) {
    const int count = c.rows ? 1200 : 1500;
    std::vector<Entity> owned;
    for (int k = 0; k < count; ++k) {
      const double w = 2.0 * k;
      owned.push_back(c.rows ? Entity(new BoxEntity(0, w, 1, w + 1))
                             : Entity(new BoxEntity(w, 0, w + 1, 1)));
    }
    owned.push_back(c.rows ? Entity(new BoxEntity(1000, 0, 1001, 1))
                           : Entity(new BoxEntity(0, 10, 1, 11)));
    std::vector<IKVDbEntity*> entities;
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) entities.push_back(it->get());
    IKVSortEntityPath sorter;
    sorter.PutBlockLength(c.rows ? 10.0 : 1e5);
    sorter.PutRunSDir(!c.rows);
    sorter.PutStartPosFlag(c.corner);
    std::vector<long> order;
    sorter.SortEntityData(entities, order);
    ASSERT_EQ(order.size(), entities.size()) << c.name;
    EXPECT_EQ(order[0], count) << c.name;
    int misplaced = 0;
    for (int k = 1; k <= count; ++k) {
      // entities[k] is box count - k of the run.
      const long expected = c.corner == 0 ? count - k : k - 1;
      if (order[k] != expected) ++misplaced;
    }
    EXPECT_EQ(misplaced, 0) << c.name;
  }
}
