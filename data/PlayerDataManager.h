#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ConsumedBy.h"
#include "data/CustomizeItemUpdateSheetData.h"
#include "data/CustomizePart.h"
#include "data/EarnedBy.h"
#include "data/RewardInfo.h"
#include "data/SaturatingAdd.h"
#include "data/TileData.h"
#include "data/UserData.h"
#include "engine/core/Event.h"
#include "engine/core/MonoSingleton.h"
#include "engine/prefs/PreferenceStore.h"

namespace emberglen {

class SongData;
struct CustomizeItemData;

// The one place where the player's progress changes. Everything happens in memory; the record is
// written only by SaveData. Ids are table ids; an id outside its table makes an operation do nothing
// and a lookup return 0, false or none.
class PlayerDataManager : public engine::MonoSingleton<PlayerDataManager> {
 public:
  static inline const char* const kUserDataKey = "UserData";
  // A stored record that cannot be read is kept under this prefix plus the local time.
  static inline const char* const kUnreadableKeyPrefix = "UserData.unreadable.";
  static constexpr int kDailyRewardAdLimit = 10;
  static constexpr int kRecommendedSongCount = 20;
  static constexpr int kPreferredTilePiece = 3;
  // Draws of GetPVPSong before it scans the table for the first qualifying song.
  static constexpr int kPVPSongDraws = 1000;

  // What changes here is announced, for the screens, the lobby, the reward popups and the analytics
  // above, which listen. Class-wide, so a listener need not wait for the record to exist.
  static inline engine::Event<> onDataLoaded;
  // The new balance. Reward flights that are landing show it themselves.
  static inline engine::Event<int> onJewelChanged;
  static inline engine::Event<int, ConsumedBy> onJewelConsumed;  // more than 0 jewels spent
  static inline engine::Event<int, EarnedBy> onJewelEarned;      // jewels granted by a reward
  // The song and the collected count that unlocked it.
  static inline engine::Event<SongData&, int> onSongUnlocked;
  static inline engine::Event<> onViewNewSongsChanged;
  static inline engine::Event<int, int> onTileSelected;  // the tile before, the tile now
  // The tile and the pieces whose gain unlocked it.
  static inline engine::Event<const TileData&, int> onTileUnlocked;
  // An item unlocked by a gain whose caller asked for the unlock popup; before it is listed as new.
  static inline engine::Event<const CustomizeItemData&, CustomizePart, EarnedBy> onCustomizeItemGet;
  // Any item unlocked, once it is listed as new.
  static inline engine::Event<> onCustomizeItemUnlocked;
  static inline engine::Event<int> onInstrumentUnlocked;  // the instrument's id
  static inline engine::Event<> onDailyRewardAdViewed;
  // A save moment whose save did not land, and why; the next save moment tries again.
  static inline engine::Event<engine::PreferenceSaveProblem> onRecordNotSaved;

  bool isFirstPlay = false;
  int sessionPlayCount = 0;
  UserData userData;

  // Persistence and time.
  // A stored text that is not a readable record is kept aside (logged) and a new record started.
  // A readable one is brought within its ranges and its tables (logged): see CheckStoredRecord.
  void LoadData();
  void DateInit();
  // Nothing while the record is set aside.
  void SaveData();
  // Practice runs must not count: from BeginScratchRecord progress lands on a copy of the record and
  // nothing is saved, until EndScratchRecord brings the record back as it was (and announces it as
  // loaded). Beginning again keeps the copy already in use.
  void BeginScratchRecord();
  void EndScratchRecord();
  bool IsOnScratchRecord() const { return keptRecord_.has_value(); }
  // Why the record cannot be saved now (None while it can), as the store last found.
  engine::PreferenceSaveProblem RecordSaveProblem() const;
  void SetLastVersionNumber();
  // Never moves the stored time back.
  void SetLastConnectTime();
  int GetLastConnectVersion() const { return userData.lastConnectVersion; }
  bool IsNewDay() const;
  bool IsNewSession() const;
  float GetPlayerSecondSinceInstall() const;
  int GetPlayerDaysSinceInstall() const;
  bool GetIsFirstPlay() const { return isFirstPlay; }
  int GetSesseionPlayCount() const { return sessionPlayCount; }

  // The per-item lists, padded to their table's size (never shortened) on every read.
  std::vector<SongUserData>& GetSongUserDatas();
  std::vector<int>& GetColletedTileItem();
  std::vector<int>& GetCollectedInstrumentItem();
  // None for a part outside the five.
  std::vector<int>* GetColletedCustomizeItem(CustomizePart part);

  // Jewels and rewards.
  int GetOwnJewel() const { return userData.jewel; }
  void GainJewel(int getJewel);
  // Does not check the balance: callers do.
  void UseJewel(int useJewel, ConsumedBy consumedBy);
  void GetReward(const RewardInfo& rewardInfo, EarnedBy earnedBy);
  // None: nothing.
  void GetReward(const RewardInfo* rewardInfo, EarnedBy earnedBy);

  // Songs.
  bool isUnlockedSong(int songID);
  int GetSongCollect(int id);
  void GainSongCollect(int id, int value);
  int GetBestScore(int songID);
  bool IsBestScore(int songID, int score);
  void SetBestScore(int songID, int score);
  int GetSongTier(int id);
  void SetSongTier(int id, int tier);
  bool isClearedSong(int id);
  void SetSongClear(int id);
  bool IsFavoriteSong(int songID);
  void AddFavoriteSong(int songID);
  void RemoveFavoriteSong(int songID);
  void AddSongPlayCount(int id);
  int GetSongPlayCount(int id);
  int GetTotalPlayCount();
  std::shared_ptr<SongData> GetMostPlayedSong();
  int GetClearSongCount();
  int GetUnlokedSongCount();
  int GetUnlokedSongCountExcludeFree();
  std::vector<std::shared_ptr<SongData>> GetRecommendedSongList();
  std::vector<std::shared_ptr<SongData>> GetUpdatedSongData();
  bool IsViewNewSongs() const { return userData.isViewNewSongs; }
  void ViewNewSongs();
  void UpdatedNewSongs();

  // Tiles.
  int GetSelectedTileID() const { return userData.selectedTileNum; }
  // None when the selected number is a player design or not in the tile table.
  const TileData* GetSelectedTile() const;
  // `index` modulo 10000, so a design index and a selected tile number both work.
  CustomizedTileData* GetCustomizedTileData(int index);
  void SelectTile(int id);
  void JustChangeSelectedTileID(int id) { userData.selectedTileNum = id; }
  int GetTileCollect(int id);
  bool IsUnLockedTile(int id);
  bool IsUnLockedTile(const TileData* tileData);
  void GainTileCollect(int id, int value);
  int GetUnlokedTileCount();
  bool IsLockedADTileExist();
  int GetRandomTilePiece();

  // Customise items and designs.
  bool IsUnlockCustomizeItem(int id, CustomizePart part);
  int GetCollectedCustomizeItem(int id, CustomizePart part);
  void GainCustomItemCollect(int id, CustomizePart part, int value, EarnedBy earnedBy, bool OpenUnlockPopup);
  int GetRandomCustomizeItem();
  int GetOwnedCustomizeItemCount();
  void AddNewCustomizeItemList(int id, CustomizePart part);
  void RemoveNewCustomizeItemList(int id, CustomizePart part);
  const std::vector<int>& GetNewCustomizeItemList() const { return userData.newCustomizeItemList; }
  // At least one: an empty list first gains a default design.
  std::vector<CustomizedTileData>& GetCustomizedTileDatas();
  void AddCustomizeTileSlot();
  void AddOpenCustomizeCount() { Increment(userData.openCustomizeCount); }
  int GetOpenCustomizeCount() const { return userData.openCustomizeCount; }
  const CustomizeItemUpdateSheetData* GetUpdatedCustomizeItemName();

  // Instruments.
  int GetSelectedInstrument() const { return userData.selectedInstrumentNum; }
  // The selected instrument's name, the prefix of note sound names; the first built-in instrument
  // while there is no instrument table.
  const std::string& GetSelectedKeyName() const;
  void ChangeSelectedInstrument(int id);
  int GetChangeInstrumentCount() const { return userData.totalChangeInstrumentCount; }
  bool IsUnlockedInstrument(int id);
  int GetCollectedInstrument(int id);
  void GainCollectedInstrument(int id, int value, EarnedBy earnedBy);

  // Daily limits, ads, sharing and review.
  int GetDailySpinCount() const { return userData.dailySpinCount; }
  void AddDailySpinCount() { Increment(userData.dailySpinCount); }
  void ViewDailyRewardAd();
  int GetDailyAdRemainCount() const;
  bool CanViewPopupRewardAd() const { return userData.dailyAdCount < kDailyRewardAdLimit; }
  void AddTotalRewardAdCount() { Increment(userData.totalRewardAdCount); }
  int GetTotalRewardAdCount() const { return userData.totalRewardAdCount; }
  void AddTotalInterstitialAdCount() { Increment(userData.totalInterstitialAdCount); }
  int GetShareGameCount() const { return userData.shareGameCount; }
  void AddShareGameCount() { Increment(userData.shareGameCount); }
  void SetReview() { userData.isAlreadyReview = true; }
  bool IsAlreadyReview() const { return userData.isAlreadyReview; }

  // Play bonus.
  int GetPlayBonusPoint() const { return userData.playBonusPoint; }
  void AddPlayBonusPoint(int addPoint) { userData.playBonusPoint = SaturatingAdd(userData.playBonusPoint, addPoint); }
  // Never below 0.
  void ReducePlayBonusPoint(int reducePoint);
  void AddPlayBonusReceiveCount() { Increment(userData.playBonusReceiveCount); }
  int GetPlayBonusReceiveCount() const { return userData.playBonusReceiveCount; }
  void AddPlayBonusWatchAdCount() { Increment(userData.playBonusWatchAdCount); }
  int GetPlayBonusWatchAdCount() const { return userData.playBonusWatchAdCount; }

  // Versus mode and speed challenge.
  void AddPvpGamePlayCount() { Increment(userData.pvpPlayCount); }
  int GetPvpGamePlayCount() const { return userData.pvpPlayCount; }
  int GetPVPTier() const;
  // None when the song table holds no song the tier may be given.
  std::shared_ptr<SongData> GetPVPSong();
  void ChangeRankTierScore(const SongData& song, int rank);
  float GetSpeedChallengeScore() const { return userData.speedChallangeScore; }
  void SetSpeedChallengeScore(float score);
  void AddSpeedChallengePlayCount() { Increment(userData.speedChallangePlayCount); }
  int GetSpeedChallengePlayCount() const { return userData.speedChallangePlayCount; }

 protected:
  // Loads the record and gives the notes their instrument.
  void Awake() override;

 private:
  static void Increment(int& counter) { counter = SaturatingAdd(counter, 1); }
  // Clamps the stored counters, trims the lists to their tables and points the selections at rows.
  void CheckStoredRecord();
  // A selected tile, design or instrument that names no row falls back to the default.
  void CheckSelections();
  // The part's list as stored, not padded.
  std::vector<int>* PartList(CustomizePart part);
  void SetJewel(int jewel);
  void SetIsViewNewSongs(bool isViewNewSongs);
  SongUserData* Song(int id);
  // Keeps an unreadable stored record under a new key, so the bytes are not lost to the next save.
  void KeepUnreadableRecord(const std::string& text);

  engine::Subscription selectedInstrumentGiven_;

  struct KeptRecord {
    UserData userData;
    int sessionPlayCount = 0;
  };
  std::optional<KeptRecord> keptRecord_;
};

}  // namespace emberglen
