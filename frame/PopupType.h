#pragma once

namespace emberglen {

// The registry key of a popup template.
enum class PopupType {
  PopupNone = 0,
  PopupGameOver = 1,
  PopupGameResult = 2,
  PopupTileSelect = 3,
  PopupTileBuy = 4,
  PopupTileGet = 5,
  PopupOpenPresentBox = 6,
  PopupWarning = 7,
  PopupCommon = 8,
  PopupGoToReview = 9,
  PopupRewardAd = 10,
  PopupDailySpin = 11,
  PopupCustomizeTile = 12,
  PopupCustomizeItemGet = 13,
  PopupTutorialBloker = 14,
  PopupTutorialTileSelect = 15,
  PopupShowUpdatedSongs = 16,
  PopupCustomizeItemUnlock = 17,
  PopupShareGame = 18,
  PopupJewelGet = 26,
  PopupPVPGameResult = 27,
  PopupPVPReward = 28,
  PopupInstrumentBuy = 29,
  PopupInstrumentGet = 30,
  PopupPVPInvite = 31,
  PopupCustomizeItemUpdate = 32,
  PopupPlayBonusGet = 34,
  PopupSpeedChallengeResult = 36,
  PopupPause = 40
};

// The template name a popup type is registered under (its own name, e.g. "PopupGameOver").
const char* ToString(PopupType type);

}  // namespace emberglen
