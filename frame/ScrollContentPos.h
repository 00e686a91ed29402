#pragma once

#include <string_view>

namespace emberglen {

// Where content smaller than its viewport rests, and which edge a list is anchored to.
enum class ScrollContentPos {
  Up_Left = 0,
  Up_Center = 1,
  Up_Right = 2,
  Middle_Left = 3,
  Middle_Center = 4,
  Middle_Right = 5,
  Down_Left = 6,
  Down_Center = 7,
  Down_Right = 8,
};

std::string_view ScrollContentPosName(ScrollContentPos pos);
// The edge kept on each axis as a fraction of the viewport: vertical 1 for "Up", 0.5 for
// "Middle", 0 for "Down"; horizontal 0 for "Left", 0.5 for "Center", 1 for "Right". This is also
// the content's pivot, so the scroll view lets short content rest where it was put.
float VerticalPartOf(ScrollContentPos pos);
float HorizontalPartOf(ScrollContentPos pos);

}  // namespace emberglen
