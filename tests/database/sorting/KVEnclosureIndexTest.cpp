#include "database/sorting/KVEnclosureIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

using KV::db::EnclosureIndex;
using KV::db::SortItem;

namespace {

SortItem Item(double umin, double vmin, double umax, double vmax) {
  SortItem item;
  item.umin = umin, item.vmin = vmin, item.umax = umax, item.vmax = vmax;
  return item;
}

// The first later item whose box encloses the item at place at, by scanning.
int32_t ScanFirstEncloser(const std::vector<SortItem>& items, const std::vector<int32_t>& list,
                          int32_t at) {
  for (int32_t k = at + 1; k < static_cast<int32_t>(list.size()); ++k) {
    if (items[list[k]].Encloses(items[list[at]])) return k;
  }
  return -1;
}

}  // namespace

TEST(KVEnclosureIndex, FindsTheSameEncloserAsAScanOfTheLaterItems) {
  // Nested and overlapping boxes of many sizes, repeated and touching boxes,
  // points, and boxes with coordinates that are not finite.
  std::mt19937 random(8);
  std::uniform_real_distribution<double> place(0.0, 1000.0);
  std::uniform_int_distribution<int> scale(0, 9);
  std::vector<SortItem> items;
  for (int k = 0; k < 3000; ++k) {
    const double size = std::ldexp(1.0, scale(random));
    const double u = place(random), v = place(random);
    items.push_back(Item(u, v, u + size * 0.5, v + size));
    if (k % 50 == 0) items.push_back(items.back());      // identical box
    if (k % 70 == 0) items.push_back(Item(u, v, u, v));  // a point on its corner
  }
  for (int k = 0; k < 300; ++k) {
    const double u = std::floor(place(random) / 100) * 100, v = std::floor(place(random) / 100) * 100;
    items.push_back(Item(u, v, u + 100, v + 100));  // boxes on a grid, edges shared
  }
  const double inf = std::numeric_limits<double>::infinity();
  items.push_back(Item(-inf, -inf, inf, inf));
  items.push_back(Item(std::nan(""), 0, 1, 1));
  items.push_back(Item(0, 0, 2000, 2000));
  std::shuffle(items.begin(), items.end(), random);
  std::vector<int32_t> list(items.size());
  std::iota(list.begin(), list.end(), 0);
  const EnclosureIndex index(items, list);
  int differ = 0;
  for (int32_t at = 0; at < static_cast<int32_t>(list.size()); ++at) {
    differ += index.FirstEncloser(at) != ScanFirstEncloser(items, list, at);
  }
  EXPECT_EQ(differ, 0);
}
