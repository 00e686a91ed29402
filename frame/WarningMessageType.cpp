/*
 * Maps each warning to a fixed localisation key; the strings are literals, so callers may keep the
 * pointer without freeing it.
 */
#include "frame/WarningMessageType.h"

namespace emberglen {

const char* WarningMessageKey(WarningMessageType type) {
  // There is no default case, so a compiler with switch warnings on can point out a new value that
  // lacks a key.
  switch (type) {
    case WarningMessageType::Not_Enough_Jewel: return "Popup_Warning_Not_Enough_Jewel";
    case WarningMessageType::Cant_Select_Tile_Jewel: return "Popup_Warning_Cant_Select_Tile_Jewel";
    case WarningMessageType::Cant_Select_Tile_AD: return "Popup_Warning_Cant_Select_Tile_AD";
    case WarningMessageType::Cant_Select_Tile_Puzzle: return "Popup_Warning_Cant_Select_Tile_Puzzle";
    case WarningMessageType::Cant_Select_Customize_Item: return "Popup_Warning_Cant_Select_Customize_Item";
    case WarningMessageType::Ads_Not_Loaded: return "Popup_Warning_Ads_Not_Loaded";
    case WarningMessageType::Network_Disconnected: return "Popup_Warning_Network_Disconnected";
    case WarningMessageType::Not_Enough_Bonus_Point: return "Popup_Warning_Not_Enough_Bonus_Point";
  }
  // Reached only by a number outside the enum, such as 8 cast to it.
  return "Popup_Warning_Not_Enough_Jewel";
}

}  // namespace emberglen
