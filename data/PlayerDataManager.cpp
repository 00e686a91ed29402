#include "data/PlayerDataManager.h"

#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "services/AppEventManager.h"
#include "song/InstrumentSamples.h"

namespace emberglen {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SongUserData, isFavorite, collectCount, isClear, bestTier,
                                                bestScore, playCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UserData, jewel, selectedTileNum, selectedInstrumentNum,
                                                playBonusPoint, songUserData)

void PlayerDataManager::Awake() {
  MonoSingleton::Awake();
  LoadData();
}

void PlayerDataManager::LoadData() {
  userData = UserData{};
  const std::string text = engine::Preferences::Instance().GetString(kUserDataKey);
  if (text.empty()) return;
  try {
    userData = nlohmann::json::parse(text).get<UserData>();
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Warning(std::string("player record unreadable, starting a new one: ") + e.what());
    userData = UserData{};
  }
}

void PlayerDataManager::SaveData() {
  engine::Preferences& prefs = engine::Preferences::Instance();
  prefs.SetString(kUserDataKey, nlohmann::json(userData).dump());
  prefs.Save();
}

void PlayerDataManager::GainJewel(int getJewel) { userData.jewel += getJewel; }

void PlayerDataManager::UseJewel(int useJewel, ConsumedBy consumedBy) {
  userData.jewel -= useJewel;
  if (useJewel > 0) AppEventManager::Instance()->SendJewelConsumedAppEvent(useJewel, consumedBy);
}

void PlayerDataManager::GetReward(const RewardInfo& rewardInfo, EarnedBy earnedBy) {
  switch (rewardInfo.reward) {
    case RewardType::Jewel:
      GainJewel(rewardInfo.amount);
      AppEventManager::Instance()->SendJewelEarnedAppEvent(rewardInfo.amount, earnedBy);
      break;
    case RewardType::SongUnlockCount:
      if (SongUserData* song = Song(rewardInfo.extraID)) song->collectCount += rewardInfo.amount;
      break;
    case RewardType::TilePiece:
    case RewardType::TileCustomItem:
      engine::Log::Warning("tile and design rewards need the tile tables; reward not granted");
      break;
  }
}

std::vector<SongUserData>& PlayerDataManager::SongUserDatas() {
  const size_t songCount = GameDataManager::Instance()->songs.size();
  if (userData.songUserData.size() < songCount) userData.songUserData.resize(songCount);
  return userData.songUserData;
}

SongUserData* PlayerDataManager::Song(int id) {
  std::vector<SongUserData>& songs = SongUserDatas();
  if (id < 0 || static_cast<size_t>(id) >= songs.size()) return nullptr;
  return &songs[static_cast<size_t>(id)];
}

int PlayerDataManager::GetSongTier(int id) {
  const SongUserData* song = Song(id);
  return song ? song->bestTier : 0;
}

void PlayerDataManager::SetSongTier(int id, int tier) {
  SongUserData* song = Song(id);
  if (song && tier > song->bestTier) song->bestTier = tier;
}

bool PlayerDataManager::isClearedSong(int id) { return GetSongTier(id) > 2; }

void PlayerDataManager::SetSongClear(int id) {
  if (SongUserData* song = Song(id)) song->isClear = true;
}

void PlayerDataManager::AddSongPlayCount(int id) {
  SongUserData* song = Song(id);
  if (!song) return;
  ++song->playCount;
  ++sessionPlayCount;
}

int PlayerDataManager::GetSongPlayCount(int id) {
  const SongUserData* song = Song(id);
  return song ? song->playCount : 0;
}

int PlayerDataManager::GetBestScore(int songID) {
  const SongUserData* song = Song(songID);
  return song ? song->bestScore : 0;
}

bool PlayerDataManager::IsBestScore(int songID, int score) { return score > GetBestScore(songID); }

void PlayerDataManager::SetBestScore(int songID, int score) {
  SongUserData* song = Song(songID);
  if (song && score > song->bestScore) song->bestScore = score;
}

void PlayerDataManager::AddPlayBonusPoint(int addPoint) { userData.playBonusPoint += addPoint; }

const std::string& PlayerDataManager::GetSelectedKeyName() const {
  static const std::string none;
  const auto& instruments = GameDataManager::Instance()->instrumentData;
  // Until the instrument table ships, every note sounds with the first built-in instrument.
  if (instruments.empty()) return InstrumentSamples::DefaultInstruments().front();
  const int selected = userData.selectedInstrumentNum;
  if (selected < 0 || static_cast<size_t>(selected) >= instruments.size()) return none;
  return instruments[static_cast<size_t>(selected)].name;
}

}  // namespace emberglen
