#pragma once

#include <string>

#include "data/CustomizeItemData.h"
#include "engine/core/Math.h"

namespace emberglen {

// One player-made tile design (also the look of a simulated versus opponent).
struct CustomizedTileData {
  static constexpr engine::Color kDefaultBodyColor{0.99216f, 0.85098f, 0.75686f, 1.f};  // #FDD9C1

  std::string tileName;
  engine::Color bodyColor = kDefaultBodyColor;
  int clothBottom = 0;
  int clothTop = 0;
  int hair = 0;
  int eye = 0;
  int lip = 0;

  CustomizedTileData() = default;
  explicit CustomizedTileData(std::string name) : tileName(std::move(name)) {}

  // True when the design wears that item.
  bool Contains(const CustomizeItemData& itemData) const;
  // A design for a simulated opponent: random items (never the nothing-worn id 0) and a made-up name.
  static CustomizedTileData RandomCustomizedTileData();
};

}  // namespace emberglen
