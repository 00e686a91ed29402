/*
 * Checks where AtlasPacker puts pictures on square pages: inside the page, clear of each other, on
 * a new page only when needed, and refused when they cannot fit. Two tests collect the returned
 * slots with the sizes they asked for and pass them to one geometric check, which treats a picture
 * as grown by the padding on its four sides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AtlasPacker.h"

namespace engine {
namespace {

struct Placed {
  AtlasSlot slot;
  int width = 0;
  int height = 0;
};

// Every picture with its padding inside its page, and no two padded pictures of a page overlapping.
void ExpectApartAndInside(const std::vector<Placed>& placed, const AtlasPacker& packer) {
  const int pad = packer.padding(), size = packer.pageSize();
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    EXPECT_GE(a.slot.x - pad, 0);
    EXPECT_GE(a.slot.y - pad, 0);
    EXPECT_LE(a.slot.x + a.width + pad, size);
    EXPECT_LE(a.slot.y + a.height + pad, size);
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& b = placed[j];
      // Slots on different pages may have the same coordinates, so only pairs on one page are
      // compared.
      if (a.slot.page != b.slot.page) continue;
      // Apart means that on one axis one padded picture ends where the other begins, or earlier.
      // With padding 2, a picture 10 wide at x 2 takes up 0 to 14, so its right neighbour starts
      // at x 16 or later: the padding is not shared.
      const bool apart = a.slot.x + a.width + pad <= b.slot.x - pad || b.slot.x + b.width + pad <= a.slot.x - pad ||
                         a.slot.y + a.height + pad <= b.slot.y - pad || b.slot.y + b.height + pad <= a.slot.y - pad;
      EXPECT_TRUE(apart) << "pictures " << i << " and " << j << " overlap with their padding";
    }
  }
}

TEST(AtlasPacker, MixedSizesStayApartWithTheirPadding) {
  AtlasPacker packer(256, 2);
  std::vector<Placed> placed;
  // With padding 2 on a 256 page, 252 is the longest side that fits, since 252 + 4 = 256. The
  // 252x4 and 2x252 pictures test that limit in both directions.
  const int sizes[][2] = {{96, 32}, {10, 10}, {1, 1}, {64, 64}, {33, 17}, {252, 4}, {5, 80}, {96, 32},
                          {40, 41}, {2, 252}, {70, 12}, {12, 70}, {128, 30}, {31, 31}, {8, 3}};
  for (int round = 0; round < 3; ++round) {
    for (const auto& s : sizes) {
      const auto slot = packer.Insert(s[0], s[1]);
      ASSERT_TRUE(slot) << s[0] << "x" << s[1];
      placed.push_back({*slot, s[0], s[1]});
    }
  }
  ExpectApartAndInside(placed, packer);
  EXPECT_GT(packer.pageCount(), 1) << "three rounds do not fit one 256 page";
}

TEST(AtlasPacker, OpensAPageWhenTheLastIsFullAndFillsEarlierPagesFirst) {
  // 30 + 2 * 1 = 32: four to a 64 page.
  AtlasPacker packer(64, 1);
  std::vector<Placed> placed;
  for (int i = 0; i < 10; ++i) {
    const auto slot = packer.Insert(30, 30);
    ASSERT_TRUE(slot);
    // Pictures 0 to 3 belong on page 0, 4 to 7 on page 1, and 8 and 9 on page 2.
    EXPECT_EQ(slot->page, i / 4) << "picture " << i;
    placed.push_back({*slot, 30, 30});
  }
  EXPECT_EQ(packer.pageCount(), 3);
  ExpectApartAndInside(placed, packer);
  // The first two pages are full; the third still has room.
  const auto small = packer.Insert(30, 30);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->page, 2);
}

TEST(AtlasPacker, RefusesWhatNoPageHolds) {
  AtlasPacker packer(64, 2);
  EXPECT_FALSE(packer.Insert(61, 10)) << "61 + 4 padding exceeds 64";
  EXPECT_FALSE(packer.Insert(10, 61));
  EXPECT_FALSE(packer.Insert(0, 10));
  EXPECT_FALSE(packer.Insert(10, -1));
  EXPECT_EQ(packer.pageCount(), 0) << "a refusal opens no page";
  // 60 + 4 = 64 fills the page exactly, so the only possible position is one padding in from the
  // corner, at (2, 2).
  const auto largest = packer.Insert(60, 60);
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->x, 2);
  EXPECT_EQ(largest->y, 2);
}

}  // namespace
}  // namespace engine
