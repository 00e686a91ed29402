#pragma once

namespace emberglen {

// The layers of a player-made tile design; also the part number of an item code.
enum class CustomizePart { ClothBottom = 0, ClothTop = 1, Hair = 2, Eye = 3, Lip = 4 };

inline constexpr int kCustomizePartCount = 5;
// An item code packs a customise item as part * 10000 + item id.
inline constexpr int kItemCodePartFactor = 10000;

inline constexpr int ItemCode(CustomizePart part, int id) { return static_cast<int>(part) * kItemCodePartFactor + id; }

}  // namespace emberglen
