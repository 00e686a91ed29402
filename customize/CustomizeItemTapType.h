#pragma once

#include <optional>
#include <string_view>

#include "data/CustomizePart.h"

namespace emberglen {

// The editor's tabs; each tab's toggle is named after its value. An item tab lists the part one
// below it.
enum class customizeItemTapType { Body = 0, ClothBottom = 1, ClothTop = 2, Hair = 3, Eye = 4, Lip = 5 };

inline constexpr int kCustomizeItemTapTypeCount = 6;

constexpr const char* ToString(customizeItemTapType tap) {
  switch (tap) {
    case customizeItemTapType::Body: return "Body";
    case customizeItemTapType::ClothBottom: return "ClothBottom";
    case customizeItemTapType::ClothTop: return "ClothTop";
    case customizeItemTapType::Hair: return "Hair";
    case customizeItemTapType::Eye: return "Eye";
    case customizeItemTapType::Lip: return "Lip";
  }
  return "";
}

// The tab named `name`, or none.
constexpr std::optional<customizeItemTapType> ParseCustomizeItemTapType(std::string_view name) {
  for (int i = 0; i < kCustomizeItemTapTypeCount; ++i) {
    const auto tap = static_cast<customizeItemTapType>(i);
    if (name == ToString(tap)) return tap;
  }
  return std::nullopt;
}

// The part an item tab lists; none for the colour tab.
constexpr std::optional<CustomizePart> PartOf(customizeItemTapType tap) {
  if (tap == customizeItemTapType::Body) return std::nullopt;
  return static_cast<CustomizePart>(static_cast<int>(tap) - 1);
}

}  // namespace emberglen
