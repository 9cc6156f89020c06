// Skyline packing of atlas pages: cells never overlap and stay on the page, small pictures fill the
// width beside a tall one, and a trial on an unlimited page sizes a real one exactly.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SkylinePacker.h"

namespace {

using engine::PackedRect;
using engine::SkylinePacker;

constexpr int kPad = 2;

bool apart(const PackedRect& a, const PackedRect& b) {
  return a.x + a.width + 2 * kPad <= b.x || b.x + b.width + 2 * kPad <= a.x || a.y + a.height + 2 * kPad <= b.y ||
         b.y + b.height + 2 * kPad <= a.y;
}

// Sizes as a scene's sprites come: a background, tall and flat ones, tiny ones, repeats.
std::vector<std::pair<int, int>> mixedSizes() {
  std::vector<std::pair<int, int>> sizes = {{200, 120}, {20, 20}, {250, 10}, {60, 100}, {33, 47},
                                            {5, 5},     {120, 30}, {90, 90}, {253, 3},  {1, 200}};
  for (int i = 0; i < 40; ++i) sizes.push_back({7 + (i * 37) % 61, 5 + (i * 53) % 71});
  return sizes;
}

TEST(SkylinePacker, CellsStayApartAndOnThePageUntilItIsFull) {
  SkylinePacker packer(256, 256, kPad);
  std::vector<PackedRect> placed;
  int refused = 0;
  for (const auto& [w, h] : mixedSizes()) {
    const auto r = packer.insert(w, h);
    if (!r) {
      ++refused;
      continue;
    }
    EXPECT_EQ(r->width, w);
    EXPECT_EQ(r->height, h);
    EXPECT_GE(r->x, kPad);
    EXPECT_GE(r->y, kPad);
    EXPECT_LE(r->x + r->width + kPad, 256);
    EXPECT_LE(r->y + r->height + kPad, 256);
    EXPECT_LE(r->y + r->height + kPad, packer.usedHeight());
    for (const PackedRect& other : placed) EXPECT_TRUE(apart(*r, other)) << w << "x" << h;
    placed.push_back(*r);
  }
  EXPECT_GT(refused, 0) << "the page was meant to overflow";
  EXPECT_FALSE(packer.insert(253, 1)) << "wider than the page with its border";

  packer.reset();
  EXPECT_EQ(packer.usedArea(), 0);
  EXPECT_EQ(packer.usedHeight(), 0);
  EXPECT_TRUE(packer.insert(252, 252)) << "a reset page takes a page-sized picture";
}

TEST(SkylinePacker, SmallPicturesFillTheWidthBesideATallOne) {
  // 256 × 256: a 100 × 200 picture (104 × 204 with its border), then 30 × 30 ones (34): beside it
  // there is room for 4 columns of 7, below it for 3: 31 in all. Shelves give the width beside a
  // picture to pictures nearly as tall only (11 here).
  SkylinePacker packer(256, 256, kPad);
  ASSERT_TRUE(packer.insert(100, 200));
  int small = 0;
  while (packer.insert(30, 30)) ++small;
  EXPECT_EQ(small, 31);
}

TEST(SkylinePacker, ATrialOnAnUnlimitedPageSizesARealOne) {
  SkylinePacker trial(300, 1 << 30, kPad);
  std::vector<PackedRect> cells;
  for (const auto& [w, h] : mixedSizes()) cells.push_back(*trial.insert(w, h));
  const int tall = trial.usedHeight();

  SkylinePacker page(300, tall, kPad);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto r = page.insert(mixedSizes()[i].first, mixedSizes()[i].second);
    ASSERT_TRUE(r) << "picture " << i << " did not fit a page as tall as the trial said";
    EXPECT_EQ(r->x, cells[i].x);
    EXPECT_EQ(r->y, cells[i].y);
  }
  SkylinePacker shorter(300, tall - 1, kPad);
  int refused = 0;
  for (const auto& [w, h] : mixedSizes()) refused += shorter.insert(w, h) ? 0 : 1;
  EXPECT_GT(refused, 0) << "a page one row shorter than the trial's height took everything";
}

}  // namespace
