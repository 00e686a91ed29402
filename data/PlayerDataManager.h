#pragma once

#include <string>
#include <vector>

#include "data/RewardInfo.h"
#include "data/UserData.h"
#include "frame/MonoSingleton.h"
#include "services/ConsumedBy.h"
#include "services/EarnedBy.h"

namespace emberglen {

// The one place where the player's progress changes. Everything happens in memory; the record is
// written only by SaveData.
class PlayerDataManager : public MonoSingleton<PlayerDataManager> {
 public:
  static inline const char* const kUserDataKey = "UserData";

  bool isFirstPlay = false;
  int sessionPlayCount = 0;
  UserData userData;

  // Reads the record from the stored preferences; none stored (or unreadable) gives a new one.
  void LoadData();
  void SaveData();

  bool GetIsFirstPlay() const { return isFirstPlay; }
  int GetSesseionPlayCount() const { return sessionPlayCount; }

  int GetOwnJewel() const { return userData.jewel; }
  void GainJewel(int getJewel);
  // Does not check the balance: callers do.
  void UseJewel(int useJewel, ConsumedBy consumedBy);
  void GetReward(const RewardInfo& rewardInfo, EarnedBy earnedBy);

  // Song operations ignore ids outside the song table (reads give 0 or false).
  int GetSongTier(int id);
  void SetSongTier(int id, int tier);
  bool isClearedSong(int id);
  void SetSongClear(int id);
  void AddSongPlayCount(int id);
  int GetSongPlayCount(int id);
  int GetBestScore(int songID);
  bool IsBestScore(int songID, int score);
  void SetBestScore(int songID, int score);

  int GetPlayBonusPoint() const { return userData.playBonusPoint; }
  void AddPlayBonusPoint(int addPoint);

  int GetSelectedTileID() const { return userData.selectedTileNum; }
  int GetSelectedInstrument() const { return userData.selectedInstrumentNum; }
  // The selected instrument's name, the prefix of note sound names; the first default instrument
  // (Piano) while there is no instrument table.
  const std::string& GetSelectedKeyName() const;

 protected:
  void Awake() override;

 private:
  // The per-song list, padded to the song table's size.
  std::vector<SongUserData>& SongUserDatas();
  SongUserData* Song(int id);
};

}  // namespace emberglen
