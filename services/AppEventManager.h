#pragma once

#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/CustomizePart.h"
#include "frame/MonoSingleton.h"
#include "services/ConsumedBy.h"
#include "services/EarnedBy.h"
#include "services/GameStartPlacement.h"
#include "services/SongUnlockPlacement.h"

namespace emberglen {

class SongData;
struct TileData;

// Reports what the player does as named events with parameters. Until an analytics service is
// bound, each event is handed to the debug log as one line.
class AppEventManager : public MonoSingleton<AppEventManager> {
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

  static inline GameStartPlacement gameStartPlacement = GameStartPlacement::ETC;
  static inline SongUnlockPlacement songUnlockPlacement = SongUnlockPlacement::ETC;

  static const char* StepLabel(InitialLaunchFunnelSteps step);
  // "ETC" when quitting; "Failed" for tier 0; "{n} Star" for tiers 1 to 6; "ETC" above.
  static std::string GetEndState(int tier, bool isForceQuit);
  static std::string GetGiftBoxPoint(int tier);
  // The analytics name of an editor part: "HAIR", "COSTUME", "ACCESSORY", "FACE", "SLIN", else "UNKNOWN".
  static const char* GetPartsType(CustomizePart part);

  void SendAppEvent(std::string_view name, float valToSum, const nlohmann::json& parameters);
  // Only in the first run after installation, each step once per run of the app.
  void SendAppEventInitialLaunchFunnel(InitialLaunchFunnelSteps step, std::string_view parameter);
  void SendGameStartedAppEvent();
  void SendGameEndedAppEvent(bool isForceQuit);
  void SendGiftBoxEarnedAppEvent();
  void SendJewelEarnedAppEvent(int gainJewel, EarnedBy earnedBy);
  void SendJewelConsumedAppEvent(int useJewel, ConsumedBy consumedBy);
  // `cost` counts as jewels only for a song unlocked by jewels.
  void SendSongUnlockedAppEvent(SongData& songData, int cost);
  void SendTileChangedAppEvent(int originTileID, int newTileID);
  // `cost` counts as jewels only for a tile unlocked by jewels.
  void SendTileUnlockedAppEvent(const TileData& tileData, int cost);
  void SendAppeventTileCustomCollected(int originItemId, int getItemId, CustomizePart getItemPart, EarnedBy earnedBy);

 private:
  std::set<InitialLaunchFunnelSteps> pastStep;
};

}  // namespace emberglen
