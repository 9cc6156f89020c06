// Atlas page packing: cells never overlap, stay on the page, keep their padding, and a full page
// says so instead of overlapping.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ShelfPacker.h"

namespace {

using engine::PackedRect;
using engine::ShelfPacker;

bool apart(const PackedRect& a, const PackedRect& b, int pad) {
  return a.x + a.width + 2 * pad <= b.x || b.x + b.width + 2 * pad <= a.x || a.y + a.height + 2 * pad <= b.y ||
         b.y + b.height + 2 * pad <= a.y;
}

TEST(ShelfPacker, CellsStayApartAndOnThePageUntilItIsFull) {
  constexpr int kPad = 2;
  ShelfPacker packer(256, 256, kPad);
  std::vector<PackedRect> placed;
  // Mixed sizes, as a scene's sprites come: tall, flat, tiny, and some that fit nowhere.
  const int sizes[][2] = {{100, 60}, {20, 20}, {250, 10}, {60, 100}, {33, 47}, {5, 5},   {120, 30}, {90, 90},
                          {253, 3},  {257, 1}, {1, 253},  {70, 70},  {70, 70}, {70, 70}, {70, 70},  {70, 70}};
  int refused = 0;
  for (const auto& s : sizes) {
    const auto r = packer.insert(s[0], s[1]);
    if (!r) {
      ++refused;
      continue;
    }
    EXPECT_EQ(r->width, s[0]);
    EXPECT_EQ(r->height, s[1]);
    EXPECT_GE(r->x, kPad);
    EXPECT_GE(r->y, kPad);
    EXPECT_LE(r->x + r->width + kPad, 256);
    EXPECT_LE(r->y + r->height + kPad, 256);
    for (const PackedRect& other : placed) EXPECT_TRUE(apart(*r, other, kPad));
    placed.push_back(*r);
  }
  EXPECT_GT(refused, 0) << "the page was meant to overflow";
  EXPECT_FALSE(packer.insert(257, 1)) << "wider than the page";

  packer.reset();
  EXPECT_EQ(packer.usedArea(), 0);
  EXPECT_TRUE(packer.insert(252, 252)) << "a reset page takes a page-sized picture";
}

}  // namespace
