#pragma once

#include "engine/core/Math.h"
#include "frame/ScrollType.h"

namespace emberglen {

// The grid arithmetic of a dynamic scroll list, apart from any record type. Positions are in the
// content's units from its top-left corner: x to the right, y downward as negative numbers.
class DynamicScrollLayout {
 public:
  // Items per line across `across` units for items `item` wide with gaps `gap`: counts item + gap
  // steps from `gap` while short of `across`, then keeps one fewer (at least one).
  static int AutoItemCount(float across, float item, float gap);
  static int LineCount(int count, int itemsPerLine);
  // The centre of the item at `index`.
  static engine::Vector2 ItemPosition(int index, ScrollType type, int itemsPerLine, engine::Vector2 itemSize,
                                      engine::Vector2 spacing, float paddingLeft, float paddingTop);
  // Rectangles given by centre and size; touching counts as overlapping.
  static bool Overlaps(engine::Vector2 centreA, engine::Vector2 sizeA, engine::Vector2 centreB,
                       engine::Vector2 sizeB);
  // Full size at `centre`, `minShrinkSize` from `halfExtent` away on.
  static float ShrinkScale(float coordinate, float centre, float halfExtent, float minShrinkSize);
};

}  // namespace emberglen
