#pragma once

namespace emberglen {

// The one-line warnings of PopupWarning.
enum class WarningMessageType {
  Not_Enough_Jewel = 0,
  Cant_Select_Tile_Jewel = 1,
  Cant_Select_Tile_AD = 2,
  Cant_Select_Tile_Puzzle = 3,
  Cant_Select_Customize_Item = 4,
  Ads_Not_Loaded = 5,
  Network_Disconnected = 6,
  Not_Enough_Bonus_Point = 7
};

// The localisation key the warning shows ("Popup_Warning_" + the value's name).
const char* WarningMessageKey(WarningMessageType type);

}  // namespace emberglen
