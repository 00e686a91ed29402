#pragma once

namespace emberglen {

// What a chord lays on the board. Doubles take columns c and c + 2, wide (Big) tiles c and c + 1.
enum class TileGenerateType {
  None = 0,
  Normal = 1,
  Normal_Double = 2,
  Long = 3,
  Long_Double = 4,
  Normal_Big = 5,
  Long_Big = 6
};

constexpr const char* ToString(TileGenerateType type) {
  switch (type) {
    case TileGenerateType::None:
      return "None";
    case TileGenerateType::Normal:
      return "Normal";
    case TileGenerateType::Normal_Double:
      return "Normal_Double";
    case TileGenerateType::Long:
      return "Long";
    case TileGenerateType::Long_Double:
      return "Long_Double";
    case TileGenerateType::Normal_Big:
      return "Normal_Big";
    case TileGenerateType::Long_Big:
      return "Long_Big";
  }
  return "None";
}

}  // namespace emberglen
