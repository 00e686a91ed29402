/*
 * Turns a rewarded-video placement into the text that the event senders write as the AD_PLACEMENT
 * and tsl_scene parameters.
 */
#include "services/AdPlacement.h"

namespace emberglen {

const char* ToString(AdPlacement placement) {
  // Without a default label, a compiler that checks enum switches can point out a new placement
  // that has no name here.
  switch (placement) {
    case AdPlacement::Continue: return "Continue";
    case AdPlacement::Song_Unlock: return "Song_Unlock";
    case AdPlacement::Tile_Unlock: return "Tile_Unlock";
    case AdPlacement::Custom_Parts: return "Custom_Parts";
    case AdPlacement::Result_Jewel: return "Result_Jewel";
    case AdPlacement::Lobby_Jewel: return "Lobby_Jewel";
    case AdPlacement::Bonus_Jewel: return "Bonus_Jewel";
    case AdPlacement::Daily_Spin: return "Daily_Spin";
    case AdPlacement::PVP_Result_Jewel: return "PVP_Result_Jewel";
    case AdPlacement::Unlock_Instrument: return "Unlock_Instrument";
    case AdPlacement::Play_Bonus_Double: return "Play_Bonus_Double";
    case AdPlacement::SpeedChallenge: return "SpeedChallenge";
    case AdPlacement::Test: return "Test";
    case AdPlacement::ETC: return "ETC";
  }
  // Reached only by a value outside the enumerators, such as 14 cast to the type.
  return "ETC";
}

}  // namespace emberglen
