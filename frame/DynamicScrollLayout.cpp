/*
 * Turns record indices into grid lines and centre points, and tests or scales items by their
 * distance from a centre. The functions keep no state, so results depend on the arguments alone.
 * Line counts and positions must use the same items-per-line value, or the content size and the
 * item places disagree.
 */
#include "frame/DynamicScrollLayout.h"

#include <algorithm>
#include <cmath>

namespace emberglen {

int DynamicScrollLayout::AutoItemCount(float across, float item, float gap) {
  // A step that does not advance would never end the count.
  if (item + gap <= 0.f) return 1;
  float filled = gap;
  int count = 0;
  // With across 100, item 30 and gap 5, filled runs 5, 40, 75, 110, so count is 3 and the result
  // 2.
  while (filled < across) {
    filled += item + gap;
    ++count;
  }
  return std::max(1, count - 1);
}

int DynamicScrollLayout::LineCount(int count, int itemsPerLine) {
  if (count <= 0) return 0;
  // Rounds up so a partly filled line counts: 7 records at 3 per line give 9 / 3 = 3. itemsPerLine
  // must be at least 1.
  return (count + itemsPerLine - 1) / itemsPerLine;
}

engine::Vector2 DynamicScrollLayout::ItemPosition(int index, ScrollType type, int itemsPerLine,
                                                  engine::Vector2 itemSize, engine::Vector2 spacing,
                                                  float paddingLeft, float paddingTop) {
  const float line = static_cast<float>(index / itemsPerLine);
  const float place = static_cast<float>(index % itemsPerLine);
  const float column = type == ScrollType::Horizontal ? line : place;
  const float row = type == ScrollType::Horizontal ? place : line;
  return {paddingLeft + column * (itemSize.x + spacing.x) + itemSize.x * 0.5f,
          -(paddingTop + row * (itemSize.y + spacing.y) + itemSize.y * 0.5f)};
}

bool DynamicScrollLayout::Overlaps(engine::Vector2 centreA, engine::Vector2 sizeA, engine::Vector2 centreB,
                                   engine::Vector2 sizeB) {
  return std::fabs(centreA.x - centreB.x) <= (sizeA.x + sizeB.x) * 0.5f &&
         std::fabs(centreA.y - centreB.y) <= (sizeA.y + sizeB.y) * 0.5f;
}

float DynamicScrollLayout::ShrinkScale(float coordinate, float centre, float halfExtent, float minShrinkSize) {
  const float t = halfExtent > 0.f ? std::clamp(1.f - std::fabs(coordinate - centre) / halfExtent, 0.f, 1.f) : 1.f;
  // With halfExtent 200, distance 50 and minimum 0.6, t is 0.75 and the scale 0.9.
  return minShrinkSize + (1.f - minShrinkSize) * t;
}

}  // namespace emberglen
