/*
 * Gives each popup type its name as text, through a switch over the enumeration.
 */
#include "frame/PopupType.h"

namespace emberglen {

// The results are string literals, so they stay valid for the whole run and nobody frees them.
const char* ToString(PopupType type) {
  // Without a default case, compilers can warn when a new type is added to the enumeration but not
  // here.
  switch (type) {
    case PopupType::PopupNone: return "PopupNone";
    case PopupType::PopupGameOver: return "PopupGameOver";
    case PopupType::PopupGameResult: return "PopupGameResult";
    case PopupType::PopupTileSelect: return "PopupTileSelect";
    case PopupType::PopupTileBuy: return "PopupTileBuy";
    case PopupType::PopupTileGet: return "PopupTileGet";
    case PopupType::PopupOpenPresentBox: return "PopupOpenPresentBox";
    case PopupType::PopupWarning: return "PopupWarning";
    case PopupType::PopupCommon: return "PopupCommon";
    case PopupType::PopupGoToReview: return "PopupGoToReview";
    case PopupType::PopupRewardAd: return "PopupRewardAd";
    case PopupType::PopupDailySpin: return "PopupDailySpin";
    case PopupType::PopupCustomizeTile: return "PopupCustomizeTile";
    case PopupType::PopupCustomizeItemGet: return "PopupCustomizeItemGet";
    // The spelling matches the enumerator. The string serves as a registration name, so changing
    // it alone would separate the two.
    case PopupType::PopupTutorialBloker: return "PopupTutorialBloker";
    case PopupType::PopupTutorialTileSelect: return "PopupTutorialTileSelect";
    case PopupType::PopupShowUpdatedSongs: return "PopupShowUpdatedSongs";
    case PopupType::PopupCustomizeItemUnlock: return "PopupCustomizeItemUnlock";
    case PopupType::PopupShareGame: return "PopupShareGame";
    case PopupType::PopupJewelGet: return "PopupJewelGet";
    case PopupType::PopupPVPGameResult: return "PopupPVPGameResult";
    case PopupType::PopupPVPReward: return "PopupPVPReward";
    case PopupType::PopupInstrumentBuy: return "PopupInstrumentBuy";
    case PopupType::PopupInstrumentGet: return "PopupInstrumentGet";
    case PopupType::PopupPVPInvite: return "PopupPVPInvite";
    case PopupType::PopupCustomizeItemUpdate: return "PopupCustomizeItemUpdate";
    case PopupType::PopupPlayBonusGet: return "PopupPlayBonusGet";
    case PopupType::PopupSpeedChallengeResult: return "PopupSpeedChallengeResult";
    case PopupType::PopupPause: return "PopupPause";
  }
  // Reached only by a number that is no enumerator, such as 19 or 33 cast to the type, since the
  // numbering has gaps. Such a value reads as PopupNone instead of running off the end.
  return "PopupNone";
}

}  // namespace emberglen
