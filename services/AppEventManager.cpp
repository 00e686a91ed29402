/*
 * Turns game moments into JSON lines appended to two files in the data folder: analytics.jsonl for
 * events with a value and parameters, attribution.jsonl for events with text values only. Some
 * events come from the subscriptions made in Awake, the rest from direct calls by other code. Run
 * events ask currentRun for a report at the moment of sending and combine it with the player
 * record, so what they say depends on when they are called relative to updates of that record. The
 * static placements must be set before the event that reads them, and nothing here resets them.
 */
#include "services/AppEventManager.h"

#include <cstdio>
#include <fstream>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "data/TileData.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "frame/ApplicationManager.h"
#include "frame/UIManager.h"
#include "song/Song.h"

namespace emberglen {
namespace {

// Flags sent through this become the text "YES" or "NO" rather than JSON booleans.
const char* YesNo(bool value) { return value ? "YES" : "NO"; }

// Appends one JSON object per line and closes the file again on return, so no stream is shared
// between calls. With no data folder the event is dropped silently; when the file cannot be opened
// it is dropped with a warning. The caller learns of neither.
void WriteLine(const char* sinkName, const nlohmann::json& line) {
  const std::filesystem::path& folder = engine::Platform::dataFolder();
  if (folder.empty()) return;
  std::ofstream sink(folder / sinkName, std::ios::app);
  if (sink) sink << line.dump() << '\n';
  else engine::Log::Warning(std::string("analytics: cannot write ") + sinkName + " in the data folder");
}

// Each sender calls this once and works from that one report, so the fields of an event belong to
// the same moment. Without a provider the result is a default report, which the helpers below turn
// into placeholder values.
RunReport CurrentRun() { return AppEventManager::currentRun.Ask().value_or(RunReport{}); }

// The -1 also goes to the player record as a song id when a game event is sent without a run.
int SongId(const RunReport& run) { return run.song ? run.song->id : -1; }

// The song title and number of the run, or "N/A" and -1 without one.
void AddSong(nlohmann::json& parameters, const RunReport& run) {
  const auto& data = run.song;
  // The title is read only from a song that is already loaded. A run whose song is known but not
  // loaded therefore sends "N/A" with its real number, while a run without a song sends "N/A" with
  // -1.
  const auto song = data && data->isSongLoaded() ? data->GetSong() : nullptr;
  parameters["SONG_TITLE"] = song ? song->name : std::string("N/A");
  parameters["SONG_NUMBER"] = SongId(run);
}

// A run without a mode reports a base tempo of 0.
int BaseBPM(const RunReport& run) { return run.mode ? run.mode->bpm : 0; }

}  // namespace

// Links the announcements of the player record, the UI and the application to their senders. The
// handlers capture this object, so the subscription handles are kept in a member beside it. An
// announcement made before Awake has run is not reported.
void AppEventManager::Awake() {
  MonoSingleton::Awake();
  subscriptions_.push_back(PlayerDataManager::onJewelConsumed.Subscribe(
      [this](int useJewel, ConsumedBy consumedBy) { SendJewelConsumedAppEvent(useJewel, consumedBy); }));
  subscriptions_.push_back(PlayerDataManager::onJewelEarned.Subscribe(
      [this](int gainJewel, EarnedBy earnedBy) { SendJewelEarnedAppEvent(gainJewel, earnedBy); }));
  // One unlock can write two lines: SONG_UNLOCKED each time, then the funnel step, which the
  // funnel method itself drops after the first unlock or outside the first run. The song id
  // travels as text, so song 12 gives the parameter "12".
  subscriptions_.push_back(PlayerDataManager::onSongUnlocked.Subscribe([this](SongData& song, int cost) {
    SendSongUnlockedAppEvent(song, cost);
    SendAppEventInitialLaunchFunnel(InitialLaunchFunnelSteps::_08FirstTimeUnlockSong, std::to_string(song.id));
  }));
  subscriptions_.push_back(PlayerDataManager::onTileSelected.Subscribe(
      [this](int originTileID, int newTileID) { SendTileChangedAppEvent(originTileID, newTileID); }));
  subscriptions_.push_back(PlayerDataManager::onTileUnlocked.Subscribe(
      [this](const TileData& tile, int cost) { SendTileUnlockedAppEvent(tile, cost); }));
  subscriptions_.push_back(UIManager::onCustomizePopupOpening.Subscribe(
      [this](OpenPopupCustomizeWhere where) { SendAppeventTileCustomOpen(where); }));
  // A resumed session sends only the session start; the daily status and the launch step belong to
  // SendAppEventByLaunch.
  subscriptions_.push_back(ApplicationManager::onNewSessionResumed.Subscribe(
      [this] { SendPlayerSessionStartAppEvent(SessionStartedAs::Resumed); }));
}

// The labels go out verbatim as the "step" parameter, so rewording one splits that step's figures
// in two. Their punctuation varies between steps and has to be matched exactly by whoever reads
// the data.
const char* AppEventManager::StepLabel(InitialLaunchFunnelSteps step) {
  switch (step) {
    case InitialLaunchFunnelSteps::_01AppLaunched: return "01. App Launched";
    case InitialLaunchFunnelSteps::_01_1AgeGate: return "01-1. Age Gate";
    case InitialLaunchFunnelSteps::_02FirstGameScreenIsDisplayed: return "02. First Game Screen is Displayed";
    case InitialLaunchFunnelSteps::_03FirstTimeTouched: return "03. First Time Touched";
    case InitialLaunchFunnelSteps::_03_2CharacterSelect: return "03_2. Character Select";
    case InitialLaunchFunnelSteps::_03_3FirstPlay: return "03_3. First Play";
    case InitialLaunchFunnelSteps::_04EnteredFirstGamePlayScreen: return "04. Entered First Game Play Screen";
    case InitialLaunchFunnelSteps::_05TouchedStartTile: return "05. Touched Start Tile";
    case InitialLaunchFunnelSteps::_06FirstPlayFinished: return "06. First Play Finished";
    case InitialLaunchFunnelSteps::_07BackToLobby: return "07. Back To Lobby";
    case InitialLaunchFunnelSteps::_08FirstTimeUnlockSong: return "08. First Time Unlock Song";
  }
  return "";
}

const char* AppEventManager::StepName(ADCompletedSteps steps) {
  switch (steps) {
    case ADCompletedSteps::_01PopupOpened: return "_01PopupOpened";
    case ADCompletedSteps::_02ClickedADWatchingButton: return "_02ClickedADWatchingButton";
    case ADCompletedSteps::_03Completed: return "_03Completed";
  }
  // Only a value outside the three steps gets here and is sent as empty text.
  return "";
}

std::string AppEventManager::GetEndState(int tier, bool isForceQuit) {
  // Tested before the tier, so quitting at tier 3 gives "ETC" and not "3 Star".
  if (isForceQuit) return "ETC";
  if (tier == 0) return "Failed";
  // Tier 1 gives "1 Star" and tier 6 gives "6 Star"; 7 or a negative tier falls through to "ETC".
  if (tier >= 1 && tier <= 6) return std::to_string(tier) + " Star";
  return "ETC";
}

const char* AppEventManager::GetPartsType(CustomizePart part) {
  switch (part) {
    case CustomizePart::ClothBottom: return "HAIR";
    case CustomizePart::ClothTop: return "COSTUME";
    case CustomizePart::Hair: return "ACCESSORY";
    case CustomizePart::Eye: return "FACE";
    case CustomizePart::Lip: return "SLIN";
  }
  return "UNKNOWN";
}

// The tests run from the highest tier down: 6 and above give "CROWN BONUSTIME", 5 gives "CROWN
// 2~3", 4 and 3 give "STAR BONUSTIME", and 2 gives "STAR 2~3". Tiers 1, 0 and below give
// "Unknown".
std::string AppEventManager::GetGiftBoxPoint(int tier) {
  if (tier > 5) return "CROWN BONUSTIME";
  if (tier == 5) return "CROWN 2~3";
  if (tier == 3 || tier == 4) return "STAR BONUSTIME";
  if (tier == 2) return "STAR 2~3";
  return "Unknown";
}

std::string AppEventManager::GetRewardName(const RewardInfo& rewardInfo) {
  switch (rewardInfo.reward) {
    case RewardType::Jewel: return "Jewel";
    case RewardType::TilePiece: {
      const auto& tiles = GameDataManager::Instance()->tiles;
      // For a tile piece, extraID is the key of the tile it belongs to. The lookup uses find so
      // that an unknown id adds no entry to the table; it then yields the bare prefix
      // "TilePiece_".
      const auto tile = tiles.find(rewardInfo.extraID);
      return "TilePiece_" + (tile != tiles.end() ? tile->second.nameEn : std::string());
    }
    case RewardType::TileCustomItem: return "TileCustomItem";
    // Has no name of its own and leaves the switch for "Unknown".
    case RewardType::SongUnlockCount: break;
  }
  return "Unknown";
}

// All analytics events pass through here, so this is the one place to change when they should go
// elsewhere. The parameters should be a JSON object, and their text valid UTF-8, because the JSON
// library's dump throws on other bytes by default.
void AppEventManager::SendAppEvent(std::string_view name, float valToSum, const nlohmann::json& parameters) {
  WriteLine("analytics.jsonl", {{"event", name}, {"value", valToSum}, {"parameters", parameters}});
}

// The counterpart of SendAppEvent for the second file. It carries no numeric value, and an empty
// map is written as an empty object.
void AppEventManager::SendAttributionEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  WriteLine("attribution.jsonl", {{"event", name}, {"values", values}});
}

void AppEventManager::SendAppEventInitialLaunchFunnel(InitialLaunchFunnelSteps step, std::string_view parameter) {
  // Tested before the step is recorded, so a call outside the first run leaves pastStep untouched.
  if (!PlayerDataManager::Instance()->GetIsFirstPlay()) return;
  // The insertion both tests and marks the step: it reports false when the step was already there.
  // The set lives only in memory, so a restart of the app forgets it.
  if (!pastStep.insert(step).second) return;
  // Sent twice in the event, as a whole number among the parameters and as the event's value.
  const int sinceInstall = static_cast<int>(PlayerDataManager::Instance()->GetPlayerSecondSinceInstall());
  nlohmann::json parameters = {{"step", StepLabel(step)},
                               {"parameter", parameter},
                               {"TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS", sinceInstall}};
  // Steps reached without a run, such as the app launch, get the "N/A" title and the number -1
  // unless a provider answers with a song.
  AddSong(parameters, CurrentRun());
  SendAppEvent("INITIAL_LAUNCH_FUNNEL", static_cast<float>(sinceInstall), parameters);
}

void AppEventManager::SendGameStartedAppEvent() {
  const RunReport run = CurrentRun();
  PlayerDataManager* player = PlayerDataManager::Instance();
  const int songId = SongId(run);
  nlohmann::json parameters;
  AddSong(parameters, run);
  parameters["BPM_BASE"] = BaseBPM(run);
  // The subtraction expects the current play to be counted already: on the third play the record
  // says 3 and the event says 2 before it. Sending this ahead of the count would report one too
  // few.
  parameters["PLAY_COUNT_THIS_SONG_BEFORE"] = player->GetSongPlayCount(songId) - 1;
  parameters["DID_EVER_CLEAR_BEFORE"] = YesNo(player->isClearedSong(songId));
  parameters["PLAYER_JEWEL_BALANCE_BEFORE_EVENT"] = player->GetOwnJewel();
  // Reads the static placement as it stands, so the screen that starts the game has to set it
  // first; otherwise the default or the previous start's value is sent.
  parameters["START_LIST"] = ToString(gameStartPlacement);
  SendAppEvent("GAME_STARTED", 1.f, parameters);
}

// Must be sent while the run's report is still available and before its score enters the player
// record, because the high score flag compares the two.
void AppEventManager::SendGameEndedAppEvent(bool isForceQuit) {
  const RunReport run = CurrentRun();
  PlayerDataManager* player = PlayerDataManager::Instance();
  const int songId = SongId(run);
  const int bestScore = player->GetBestScore(songId);
  nlohmann::json parameters;
  AddSong(parameters, run);
  parameters["END_STATE"] = GetEndState(run.tier, isForceQuit);
  parameters["GIFTBOX_AMOUNT"] = run.presentBoxCount;
  parameters["IS_CROWN_MODE"] = YesNo(run.mode && run.mode->type == ModeType::Crown);
  parameters["BPM_FINAL"] = run.goalBPM;
  parameters["BPM_BASE"] = BaseBPM(run);
  parameters["SCORE"] = run.score;
  parameters["COUNT_CONTINUED"] = run.restartCount;
  parameters["DID_COUNTINUE"] = YesNo(run.restartCount > 0);
  parameters["JEWEL_REWARDED"] = run.rewardedJewel;
  // A stored best of 0 counts as no earlier score and gives "N/A". Otherwise the run must beat the
  // best: with 800 stored, 950 gives "YES" and 800 gives "NO". If the record already held this
  // run's score, the answer would be "NO" even for a new best.
  parameters["IS_HIGH_SCORE"] = bestScore == 0 ? std::string("N/A") : YesNo(run.score > bestScore);
  parameters["PLAY_COUNT_THIS_SONG_BEFORE"] = player->GetSongPlayCount(songId) - 1;
  SendAppEvent("GAME_ENDED", static_cast<float>(run.score), parameters);
}

void AppEventManager::SendGameContinuedAppEvent(CostType costType, int cost) {
  const RunReport run = CurrentRun();
  PlayerDataManager* player = PlayerDataManager::Instance();
  const int songId = SongId(run);
  nlohmann::json parameters;
  AddSong(parameters, run);
  // The run is going on, so it is never reported as a quit: tier 0 gives "Failed" and tier 2 gives
  // "2 Star".
  parameters["END_STATE"] = GetEndState(run.tier, false);
  parameters["GIFTBOX_AMOUNT"] = run.presentBoxCount;
  // Takes the tempo at this moment, where the end event takes goalBPM as the final one.
  parameters["BPM_CURRENT"] = run.currentBPM;
  parameters["BPM_BASE"] = BaseBPM(run);
  parameters["COUNT_CONTINUED_SO_FAR"] = run.restartCount;
  parameters["COST_TYPE"] = ToString(costType);
  parameters["COST_IN_JEWELS"] = cost;
  parameters["DID_EVER_CLEAR_BEFORE"] = YesNo(player->isClearedSong(songId));
  parameters["PLAY_COUNT_THIS_SONG_BEFORE"] = player->GetSongPlayCount(songId) - 1;
  SendAppEvent("GAME_CONTINUED", 1.f, parameters);
}

void AppEventManager::SendAppEventPVPGameStart(std::string_view whereEnter) {
  SendAppEvent("PVP_GAME_START", 1.f, {{"WHERE_ENTER", whereEnter}});
}

// Two different tiers meet here: the argument goes out as the speed-up count, while USER_PVP_TIER
// is read from the player record.
void AppEventManager::SendAppEventPVPGameEnd(int rank, int score, int tier) {
  PlayerDataManager* player = PlayerDataManager::Instance();
  SendAppEvent("PVP_GAME_END", 1.f,
               {{"SPEEDUP_COUNT", tier},
                {"SCORE", score},
                {"USER_RANK", rank},
                {"PVP_TOTAL_PLAY_COUNT", player->GetPvpGamePlayCount()},
                {"USER_PVP_TIER", player->GetPVPTier()}});
}

// Shares its parameters with the completed event below, so a start and its completion can be
// matched by placement. Each reads the jewel balance when it is called.
void AppEventManager::SendAppeventAdInterstitialWatchingStarted(InterstitialADPlcacement placement) {
  SendAppEvent("AD_INTERSTITIAL_WATCHING_STARTED", 1.f,
               {{"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", PlayerDataManager::Instance()->GetOwnJewel()},
                {"WHERE", ToString(placement)}});
}

void AppEventManager::SendAppeventAdInterstitialWatchingCompleted(InterstitialADPlcacement placement) {
  SendAppEvent("AD_INTERSTITIAL_WATCHING_COMPLETED", 1.f,
               {{"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", PlayerDataManager::Instance()->GetOwnJewel()},
                {"WHERE", ToString(placement)}});
}

void AppEventManager::SendAppeventAdBannerClicked(BannerADPlcacement bannerADPlcacement) {
  SendAppEvent("AD_BANNER_CLICKED", 1.f,
               {{"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", PlayerDataManager::Instance()->GetOwnJewel()},
                {"WHERE", ToString(bannerADPlcacement)}});
}

void AppEventManager::SendAppeventAdRewardConversionRate(ADCompletedSteps steps, AdPlacement adPlacement) {
  // Only the last step carries the value 1, so adding up the values counts completed views. Four
  // opened popups, three clicks and one completed video write eight events whose values sum to 1.
  SendAppEvent("AD_REWARD_CONVERSION_RATE", steps == ADCompletedSteps::_03Completed ? 1.f : 0.f,
               {{"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", PlayerDataManager::Instance()->GetOwnJewel()},
                {"AD_COMPLETED_STEP_REACHED", StepName(steps)},
                {"AD_PLACEMENT", ToString(adPlacement)}});
}

void AppEventManager::SendAppeventAdRewardWatchingCompleted(AdPlacement adPlacement) {
  SendAppEvent("AD_REWARD_WATCHING_COMPLETED", 1.f,
               {{"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", PlayerDataManager::Instance()->GetOwnJewel()},
                {"AD_PLACEMENT", ToString(adPlacement)}});
}

// Makes no check of its own that this is the first video, so the caller has to test that before
// calling. The event's value is the player's total play count at that time.
void AppEventManager::SendAppeventFirstTimeRewardAd(AdPlacement adPlacement) {
  SendAppEvent("FIRST_TIME_WATCHING_REWARD_AD", static_cast<float>(PlayerDataManager::Instance()->GetTotalPlayCount()),
               {{"AD_PLACEMENT", ToString(adPlacement)}});
}

// Names the advert kind under its own key, af_ad_type; the placement events below use tsl_scene
// instead.
void AppEventManager::SendAppsFlyerEventAdImpression(AdsType adsType) {
  SendAttributionEvent("af_ad_impression", {{"af_ad_type", ToString(adsType)}});
}

void AppEventManager::SendAppsFlyerEventBannerImpression() { SendAttributionEvent("tsl_ad_banner_impression", {}); }

void AppEventManager::SendAppsFlyerEventBannerClicked() { SendAttributionEvent("tsl_ad_banner_click", {}); }

void AppEventManager::SendAppsFlyerEventInterstitalADReqeust(InterstitialADPlcacement adPlacement) {
  SendAttributionEvent("tsl_ad_interstitial_requested", {{"tsl_scene", ToString(adPlacement)}});
}

// Goes out under the name "impression", so it belongs to the moment the advert was shown; leaving
// it is reported by the exit event.
void AppEventManager::SendAppsFlyerEventInterstitalADCompleted(InterstitialADPlcacement adPlacement) {
  SendAttributionEvent("tsl_ad_interstitial_impression", {{"tsl_scene", ToString(adPlacement)}});
}

void AppEventManager::SendAppsFlyerEventInterstitalADExit(InterstitialADPlcacement adPlacement) {
  SendAttributionEvent("tsl_ad_interstitial_exit", {{"tsl_scene", ToString(adPlacement)}});
}

// The four rewarded-video events share the tsl_scene key, so one offer can be followed by its
// placement from prompt through request and start to completion. Their order is up to the callers;
// nothing here enforces it.
void AppEventManager::SendAppsFlyerEventRewardADPrompt(AdPlacement adPlacement) {
  SendAttributionEvent("tsl_ad_rv_prompt", {{"tsl_scene", ToString(adPlacement)}});
}

void AppEventManager::SendAppsFlyerEventRewardADRequest(AdPlacement adPlacement) {
  SendAttributionEvent("tsl_ad_rv_requested", {{"tsl_scene", ToString(adPlacement)}});
}

void AppEventManager::SendAppsFlyerEventRewardADInitiated(AdPlacement adPlacement) {
  SendAttributionEvent("tsl_ad_rv_initiated", {{"tsl_scene", ToString(adPlacement)}});
}

void AppEventManager::SendAppsFlyerEventRewardADCompleted(AdPlacement adPlacement) {
  SendAttributionEvent("tsl_ad_rv_completed", {{"tsl_scene", ToString(adPlacement)}});
}

void AppEventManager::SendGiftBoxEarnedAppEvent() {
  const RunReport run = CurrentRun();
  nlohmann::json parameters;
  parameters["PLAY_COUNT_THIS_SONG_BEFORE"] = PlayerDataManager::Instance()->GetSongPlayCount(SongId(run)) - 1;
  AddSong(parameters, run);
  parameters["GIFTBOX_AMOUNT"] = run.presentBoxCount;
  // Uses the tier at the time of sending, so the event has to be sent when the box is earned and
  // not after the run has moved on.
  parameters["GIFTBOX_GET_POINT"] = GetGiftBoxPoint(run.tier);
  parameters["CONTINUE_COUNT"] = run.restartCount;
  SendAppEvent("GIFTBOX_EARNED", 1.f, parameters);
}

void AppEventManager::SendGiftBoxUnlockedAppEvent(const RewardInfo& rewardInfo) {
  const RunReport run = CurrentRun();
  nlohmann::json parameters;
  parameters["PLAY_COUNT_THIS_SONG_BEFORE"] = PlayerDataManager::Instance()->GetSongPlayCount(SongId(run)) - 1;
  AddSong(parameters, run);
  // A negative extraID means the reward has no number. Both cases are sent as text, so 7 becomes
  // "7".
  parameters["GIFTBOX_REWARD_NUMBER"] =
      rewardInfo.extraID < 0 ? std::string("N/A") : std::to_string(rewardInfo.extraID);
  parameters["GIFTBOX_REWARD_COUNT"] = rewardInfo.amount;
  parameters["GIFTBOX_REWARD_TYPE"] = GetRewardName(rewardInfo);
  SendAppEvent("GIFTBOX_UNLOCKED", 1.f, parameters);
}

// The balance before is worked back from the present one, so the jewels must already be added when
// the announcement arrives: with 150 now and 50 gained, it reports 100 before and 150 after.
void AppEventManager::SendJewelEarnedAppEvent(int gainJewel, EarnedBy earnedBy) {
  const int now = PlayerDataManager::Instance()->GetOwnJewel();
  SendAppEvent("JEWEL_EARNED", static_cast<float>(gainJewel),
               {{"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", now - gainJewel},
                {"PLAYER_JEWEL_BALANCE_AFTER_EVENT", now},
                {"HOW_MANY_JEWELS", gainJewel},
                {"EARNED_BY", ToString(earnedBy)}});
}

// Mirrors the earned event and likewise needs the jewels already taken: with 100 left after
// spending 30, it reports 130 before.
void AppEventManager::SendJewelConsumedAppEvent(int useJewel, ConsumedBy consumedBy) {
  const int now = PlayerDataManager::Instance()->GetOwnJewel();
  SendAppEvent("JEWEL_CONSUMED", static_cast<float>(useJewel),
               {{"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", now + useJewel},
                {"PLAYER_JEWEL_BALANCE_AFTER_EVENT", now},
                {"HOW_MANY_JEWELS", useJewel},
                {"ConsumedBy", ToString(consumedBy)}});
}

void AppEventManager::SendSongUnlockedAppEvent(SongData& songData, int cost) {
  const auto song = songData.GetSong();
  SendAppEvent("SONG_UNLOCKED", 1.f,
               {{"SONG_TITLE", song ? song->name : std::string("N/A")},
                {"SONG_NUMBER", songData.id},
                {"COST_TYPE", ToString(UnlockTypeToCostType(songData.unlock))},
                {"COST_IN_JEWELS", songData.unlock == UnlockType::Jewel ? cost : 0},
                {"UNLOCK_LIST", ToString(songUnlockPlacement)}});
}

void AppEventManager::SendSongListenAppEvent(SongData& songData) {
  const auto song = songData.GetSong();
  // IS_UNLOCKED is a JSON boolean here, unlike the "YES" and "NO" texts of other events.
  SendAppEvent("SONG_LISTEN", 1.f,
               {{"SONG_TITLE", song ? song->name : std::string("N/A")},
                {"SONG_NUMBER", songData.id},
                {"IS_UNLOCKED", PlayerDataManager::Instance()->isUnlockedSong(songData.id)}});
}

void AppEventManager::SendTileChangedAppEvent(int originTileID, int newTileID) {
  SendAppEvent("TILE_CHANGED", 1.f,
               {{"TILE_TYPE_BEFORE", originTileID},
                {"TILE_TYPE_NEW", newTileID},
                {"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", PlayerDataManager::Instance()->GetOwnJewel()}});
}

void AppEventManager::SendSpeedChallengeEndStateAppEvent(int speedUpCount, int rewardJewelCount, float finalBPM,
                                                         float score) {
  char scoreText[32];
  // Fixes the score at two decimals as text, so 1234.5 is sent as "1234.50"; a JSON number would
  // drop the trailing zero. A value too long for the buffer is cut off rather than written past
  // its end.
  std::snprintf(scoreText, sizeof scoreText, "%.2f", static_cast<double>(score));
  SendAppEvent("CHALLENGE_END_STATE", 1.f,
               {{"SPEEDUP_COUNT", speedUpCount},
                {"JEWEL_REWARDED", rewardJewelCount},
                {"BPM_FINAL", finalBPM},
                {"SCORE", scoreText}});
}

// The count of unlocked tiles is read while sending, so it includes this tile only if the record
// was updated before it announced the unlock.
void AppEventManager::SendTileUnlockedAppEvent(const TileData& tileData, int cost) {
  SendAppEvent("TILE_UNLOCKED", 1.f,
               {{"TILE_NAME", tileData.nameEn},
                {"TILE_NUMBER", tileData.id},
                {"COUNT_UNLOCKED_TILES", PlayerDataManager::Instance()->GetUnlokedTileCount()},
                {"COST_TYPE", ToString(UnlockTypeToCostType(tileData.unlock))},
                {"COST_IN_JEWELS", tileData.unlock == UnlockType::Jewel ? cost : 0}});
}

void AppEventManager::SendAppeventTileCustomCollected(int originItemId, int getItemId, CustomizePart getItemPart,
                                                      EarnedBy earnedBy) {
  SendAppEvent("TILE_CUSTOM_COLLECTED", 1.f,
               {{"EARNED_BY", ToString(earnedBy)},
                {"CUSTOM_TILE_NUMBER", originItemId},
                {"PARTS_NUMBER", getItemId},
                {"PARTS_TYPE", GetPartsType(getItemPart)}});
}

void AppEventManager::SendAppeventTileCustomOpen(OpenPopupCustomizeWhere where) {
  SendAppEvent("TILE_CUSTOM_OPEN", 1.f, {{"WHERE_TOUCH", ToString(where)}});
}

// Passes an explicit empty object because a default JSON value would be written as null.
void AppEventManager::SendAppeventTileCustomClose() { SendAppEvent("TILE_CUSTOM_CLOSE", 1.f, nlohmann::json::object()); }

void AppEventManager::SendDailyPlayerStatusAppEvent() {
  SendAppEvent("DAILY_PLAYER_STATUS", 1.f,
               {{"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", PlayerDataManager::Instance()->GetOwnJewel()}});
}

void AppEventManager::SendPlayerSessionStartAppEvent(SessionStartedAs sessionStartedAs) {
  PlayerDataManager* player = PlayerDataManager::Instance();
  SendAppEvent("PLAYER_SESSION_START", 1.f,
               {{"IS_FIRST_SESSION", YesNo(player->GetIsFirstPlay())},
                {"PLAYER_JEWEL_BALANCE_BEFORE_EVENT", player->GetOwnJewel()},
                {"SESSION_STARTED_AS", ToString(sessionStartedAs)}});
}

// Reads the first-run flag once so that the daily status and the session type agree. A relaunch on
// a new day writes the daily status and then a session start, and the funnel call drops itself. A
// first launch skips the daily status and writes the session start and the funnel step.
void AppEventManager::SendAppEventByLaunch() {
  const bool firstRun = PlayerDataManager::Instance()->GetIsFirstPlay();
  // IsNewDay stands first in the condition, so it is called in the first run too.
  if (PlayerDataManager::Instance()->IsNewDay() && !firstRun) SendDailyPlayerStatusAppEvent();
  SendPlayerSessionStartAppEvent(firstRun ? SessionStartedAs::FirstLaunch : SessionStartedAs::Relaunched);
  SendAppEventInitialLaunchFunnel(InitialLaunchFunnelSteps::_01AppLaunched, "N/A");
}

}  // namespace emberglen
