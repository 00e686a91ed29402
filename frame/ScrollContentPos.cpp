/*
 * Names the nine positions and derives the fraction kept on each axis from those names. The names
 * are therefore data: respelling Up, Down, Left or Right in the switch would also move the
 * content.
 */
#include "frame/ScrollContentPos.h"

namespace emberglen {

std::string_view ScrollContentPosName(ScrollContentPos pos) {
  switch (pos) {
    case ScrollContentPos::Up_Left: return "Up_Left";
    case ScrollContentPos::Up_Center: return "Up_Center";
    case ScrollContentPos::Up_Right: return "Up_Right";
    case ScrollContentPos::Middle_Left: return "Middle_Left";
    case ScrollContentPos::Middle_Center: return "Middle_Center";
    case ScrollContentPos::Middle_Right: return "Middle_Right";
    case ScrollContentPos::Down_Left: return "Down_Left";
    case ScrollContentPos::Down_Center: return "Down_Center";
    case ScrollContentPos::Down_Right: return "Down_Right";
  }
  // A value outside the enumerators counts as the centre, so both fractions come out as 0.5.
  return "Middle_Center";
}

// Read from the names, so a position added later only needs its name to say where it sits.
float VerticalPartOf(ScrollContentPos pos) {
  const std::string_view name = ScrollContentPosName(pos);
  // The search is case-sensitive and matches anywhere in the name. Up_Right gives 1 here and 1
  // horizontally, Middle_Left gives 0.5 and 0.
  if (name.find("Up") != std::string_view::npos) return 1.f;
  if (name.find("Down") != std::string_view::npos) return 0.f;
  return 0.5f;
}

float HorizontalPartOf(ScrollContentPos pos) {
  const std::string_view name = ScrollContentPosName(pos);
  if (name.find("Left") != std::string_view::npos) return 0.f;
  if (name.find("Right") != std::string_view::npos) return 1.f;
  return 0.5f;
}

}  // namespace emberglen
