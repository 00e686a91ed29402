#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ConsumedBy.h"
#include "data/CustomizePart.h"
#include "data/EarnedBy.h"
#include "data/RewardInfo.h"
#include "engine/core/Event.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Provider.h"
#include "frame/OpenPopupCustomizeWhere.h"
#include "services/AdPlacement.h"
#include "services/AdsType.h"
#include "services/BannerADPlcacement.h"
#include "services/CostType.h"
#include "services/GameStartPlacement.h"
#include "services/InterstitialADPlcacement.h"
#include "services/RunReport.h"
#include "services/SessionStartedAs.h"
#include "services/SongUnlockPlacement.h"

namespace emberglen {

class SongData;
struct TileData;

// Reports what the player does as named events with parameters. Until an analytics service is
// bound, each event is handed to the debug log as one line. The player record's jewels, unlocks
// and tile choices are reported as it announces them.
class AppEventManager : public engine::MonoSingleton<AppEventManager> {
 public:
  enum class InitialLaunchFunnelSteps {
    _01AppLaunched = 0,
    _01_1AgeGate,
    _02FirstGameScreenIsDisplayed,
    _03FirstTimeTouched,
    _03_2CharacterSelect,
    _03_3FirstPlay,
    _04EnteredFirstGamePlayScreen,
    _05TouchedStartTile,
    _06FirstPlayFinished,
    _07BackToLobby,
    _08FirstTimeUnlockSong
  };

  // How far a rewarded-video offer got.
  enum class ADCompletedSteps { _01PopupOpened = 0, _02ClickedADWatchingButton = 1, _03Completed = 2 };

  // The run the game events and the funnel report; given by the game, an empty report without it.
  static inline engine::Provider<RunReport()> currentRun;
  static inline GameStartPlacement gameStartPlacement = GameStartPlacement::ETC;
  static inline SongUnlockPlacement songUnlockPlacement = SongUnlockPlacement::ETC;

  static const char* StepLabel(InitialLaunchFunnelSteps step);
  static const char* StepName(ADCompletedSteps steps);
  // "ETC" when quitting; "Failed" for tier 0; "{n} Star" for tiers 1 to 6; "ETC" above.
  static std::string GetEndState(int tier, bool isForceQuit);
  static std::string GetGiftBoxPoint(int tier);
  // "Jewel", "TilePiece_" and the tile's English name, "TileCustomItem", else "Unknown".
  static std::string GetRewardName(const RewardInfo& rewardInfo);
  // The analytics name of an editor part: "HAIR", "COSTUME", "ACCESSORY", "FACE", "SLIN", else "UNKNOWN".
  static const char* GetPartsType(CustomizePart part);

  void SendAppEvent(std::string_view name, float valToSum, const nlohmann::json& parameters);
  // Only in the first run after installation, each step once per run of the app.
  void SendAppEventInitialLaunchFunnel(InitialLaunchFunnelSteps step, std::string_view parameter);
  void SendGameStartedAppEvent();
  void SendGameEndedAppEvent(bool isForceQuit);
  // A run goes on after its game over: by advert (AD, 0) or by jewels (Jewel, the price).
  void SendGameContinuedAppEvent(CostType costType, int cost);
  // `whereEnter`: how the versus scene was entered.
  void SendAppEventPVPGameStart(std::string_view whereEnter);
  // `tier`: the tempo steps the match reached.
  void SendAppEventPVPGameEnd(int rank, int score, int tier);
  void SendAppeventAdInterstitialWatchingStarted(InterstitialADPlcacement placement);
  void SendAppeventAdInterstitialWatchingCompleted(InterstitialADPlcacement placement);
  void SendAppeventAdBannerClicked(BannerADPlcacement bannerADPlcacement);
  void SendAppeventAdRewardConversionRate(ADCompletedSteps steps, AdPlacement adPlacement);
  void SendAppeventAdRewardWatchingCompleted(AdPlacement adPlacement);
  // Only while no rewarded video has been counted yet.
  void SendAppeventFirstTimeRewardAd(AdPlacement adPlacement);
  void SendGiftBoxEarnedAppEvent();
  void SendGiftBoxUnlockedAppEvent(const RewardInfo& rewardInfo);
  void SendJewelEarnedAppEvent(int gainJewel, EarnedBy earnedBy);
  void SendJewelConsumedAppEvent(int useJewel, ConsumedBy consumedBy);
  // `cost` counts as jewels only for a song unlocked by jewels.
  void SendSongUnlockedAppEvent(SongData& songData, int cost);
  void SendSongListenAppEvent(SongData& songData);
  void SendTileChangedAppEvent(int originTileID, int newTileID);
  void SendSpeedChallengeEndStateAppEvent(int speedUpCount, int rewardJewelCount, float finalBPM, float score);
  // `cost` counts as jewels only for a tile unlocked by jewels.
  void SendTileUnlockedAppEvent(const TileData& tileData, int cost);
  void SendAppeventTileCustomCollected(int originItemId, int getItemId, CustomizePart getItemPart, EarnedBy earnedBy);
  void SendAppeventTileCustomOpen(OpenPopupCustomizeWhere where);
  void SendAppeventTileCustomClose();
  void SendDailyPlayerStatusAppEvent();
  void SendPlayerSessionStartAppEvent(SessionStartedAs sessionStartedAs);
  // The launch report of the title scene: the daily status on a new day (not in the first run), the
  // session start, and the first funnel step.
  void SendAppEventByLaunch();

  // Attribution events: an event name and text values, kept as JSON lines in the data folder
  // until an attribution service is bound.
  void SendAttributionEvent(std::string_view name, const std::map<std::string, std::string>& values);
  void SendAppsFlyerEventAdImpression(AdsType adsType);
  void SendAppsFlyerEventBannerImpression();
  void SendAppsFlyerEventBannerClicked();
  void SendAppsFlyerEventInterstitalADReqeust(InterstitialADPlcacement adPlacement);
  // An interstitial was shown.
  void SendAppsFlyerEventInterstitalADCompleted(InterstitialADPlcacement adPlacement);
  void SendAppsFlyerEventInterstitalADExit(InterstitialADPlcacement adPlacement);
  // A screen offers a rewarded video.
  void SendAppsFlyerEventRewardADPrompt(AdPlacement adPlacement);
  void SendAppsFlyerEventRewardADRequest(AdPlacement adPlacement);
  void SendAppsFlyerEventRewardADInitiated(AdPlacement adPlacement);
  void SendAppsFlyerEventRewardADCompleted(AdPlacement adPlacement);

 protected:
  void Awake() override;

 private:
  std::set<InitialLaunchFunnelSteps> pastStep;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace emberglen
