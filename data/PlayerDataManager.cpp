/*
 * Keeps the player's record: loads it from the preferences, checks it against the game tables,
 * changes it in memory and raises events about the changes. The gain and set methods alter only
 * memory; SaveData is what writes the record back under its key. Collected counts sit in lists
 * indexed by table id, and the getters pad those lists to the table's size before use. An item's
 * unlocked state is not stored but worked out from its count and price. The tables should be
 * filled before LoadData, which trims lists and checks selections against them.
 */
#include "data/PlayerDataManager.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/GlobalSetting.h"
#include "data/LocalizingStringManager.h"
#include "data/RecordTime.h"
#include "data/SaturatingAdd.h"
#include "data/SongData.h"
#include "data/UserDataJson.h"
#include "data/UserDataRanges.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/Preferences.h"
#include "song/InstrumentSamples.h"
#include "song/SongPlayManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr int kNewSessionSeconds = 30 * 60;
// A stored year this far before now was never set (the empty time reads as year 1).
constexpr int kNeverSetYears = 2000;
constexpr int kDaysPerYear = 365;
constexpr int kPVPTier2Score = 6;
constexpr int kPVPTier3Score = 12;
// isClearedSong compares with ">", so a song counts as cleared from tier 3 on.
constexpr int kClearedSongTier = 2;
constexpr int kFirstLaunchJewel = 100;
constexpr const char* kUnlockSound = "qorv_lobby_unlock";
constexpr const char* kDefaultDesignNameKey = "Default_Customize_Tile_Name";

// Gives null for a negative id or one past the end, which callers treat as "no such item". The
// pointer holds only until the list is resized.
template <typename T>
T* At(std::vector<T>& list, int id) {
  return id < 0 || static_cast<size_t>(id) >= list.size() ? nullptr : &list[static_cast<size_t>(id)];
}

// Only grows a list; entries that exist keep their values and new ones start at their defaults.
template <typename T>
void PadTo(std::vector<T>& list, size_t size) {
  if (list.size() < size) list.resize(size);
}

// Entries past a table that has rows are never read; dropping them keeps a swollen record quick to
// load and save. A table with no rows is not known yet, so its list stays as it is.
template <typename T>
bool TrimTo(std::vector<T>& list, size_t size) {
  if (size == 0 || list.size() <= size) return false;
  list.resize(size);
  return true;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

GameDataManager& Tables() { return *GameDataManager::Instance(); }

// Null for an id without a song. The table keeps ownership of the row.
SongData* SongRow(int id) {
  const auto& songs = Tables().songs;
  const auto it = songs.find(id);
  return it == songs.end() ? nullptr : it->second.get();
}

const TileData* TileRow(int id) {
  const auto& tiles = Tables().tiles;
  const auto it = tiles.find(id);
  return it == tiles.end() ? nullptr : &it->second;
}

// An instrument's id is its position in the table; the row's own `id` field is not consulted.
const InstrumentSheetData* InstrumentRow(int id) {
  auto& instruments = Tables().instrumentData;
  return At(instruments, id);
}

// Free items ignore the count. All other unlock types need the count to reach the price, so a
// price of 0 is unlocked from the start.
bool Unlocked(UnlockType unlock, int collected, int price) { return unlock == UnlockType::Free || collected >= price; }

// The random draw and the owned count walk the parts through this list; a part left out of it
// would be neither drawn nor counted.
constexpr CustomizePart kPartOrder[] = {CustomizePart::ClothBottom, CustomizePart::ClothTop, CustomizePart::Hair,
                                        CustomizePart::Eye, CustomizePart::Lip};

}  // namespace

void PlayerDataManager::Awake() {
  MonoSingleton::Awake();
  LoadData();
  // The lambda asks for the name when it is called, so a later change of instrument needs no new
  // registration. The view relies on GetSelectedKeyName returning a reference and not a temporary
  // string.
  selectedInstrumentGiven_ =
      SongPlayManager::selectedInstrument.Provide([this] { return std::string_view(GetSelectedKeyName()); });
}

// Begins from a default record, so nothing of an earlier one remains when the stored text is empty
// or unreadable. DateInit runs on each of these paths, because that is where a new record gets its
// install time and first jewels.
void PlayerDataManager::LoadData() {
  userData = UserData{};
  isFirstPlay = false;
  const std::string text = engine::Preferences::Instance().GetString(kUserDataKey);
  if (!text.empty()) {
    if (std::optional<UserData> stored = UserDataJson::Read(text)) {
      userData = std::move(*stored);
      CheckStoredRecord();
    } else {
      // The text has to be put aside now, since the next SaveData overwrites it under the same
      // key.
      KeepUnreadableRecord(text);
    }
  }
  DateInit();
  // Raised last, so listeners see the checked record with the day's counters already reset.
  onDataLoaded.Invoke();
}

// Brings a stored record within what the game can use: values are clamped first, then lists are
// cut to their tables, then the selections are checked on the clamped values. Each kind of repair
// is logged once with the names it touched.
void PlayerDataManager::CheckStoredRecord() {
  if (const std::vector<std::string> clamped = UserDataRanges::Clamp(userData); !clamped.empty()) {
    engine::Log::Warning("player record: out-of-range values clamped in " + Joined(clamped));
  }
  std::vector<std::string> trimmed;
  const auto trim = [&trimmed](auto& list, size_t size, const char* name) {
    if (TrimTo(list, size)) trimmed.emplace_back(name);
  };
  // The lists are reached directly and not through their getters, which would pad them as well.
  trim(userData.songUserData, Tables().songs.size(), "songUserData");
  trim(userData.colletedTileItem, Tables().tiles.size(), "colletedTileItem");
  trim(userData.collectedInstrumentItem, Tables().instrumentData.size(), "collectedInstrumentItem");
  for (const auto& [part, name] : {std::pair{CustomizePart::ClothTop, "colletedCustomizeItem_ClothTop"},
                                    std::pair{CustomizePart::ClothBottom, "colletedCustomizeItem_ClothBottom"},
                                    std::pair{CustomizePart::Hair, "colletedCustomizeItem_Hair"},
                                    std::pair{CustomizePart::Eye, "colletedCustomizeItem_Eye"},
                                    std::pair{CustomizePart::Lip, "colletedCustomizeItem_Lip"}}) {
    const auto* items = Tables().CustomizeItems(part);
    // A part without an item table keeps its stored list untouched.
    if (items) trim(*PartList(part), items->size(), name);
  }
  if (!trimmed.empty()) engine::Log::Info("player record: lists trimmed to their tables: " + Joined(trimmed));
  CheckSelections();
}

// Replaces a selection that names nothing with the default one. Tile numbers from
// kItemCodePartFactor up mean the player's own designs, with the design's index added to the
// factor; smaller numbers are ids in the tile table.
void PlayerDataManager::CheckSelections() {
  const int tile = userData.selectedTileNum;
  const bool designIndex = tile >= kItemCodePartFactor;
  // An empty list still counts as one design, because GetCustomizedTileDatas creates the first one
  // on demand.
  const size_t designs = std::max<size_t>(userData.customizedTileData.size(), 1);
  // An empty tile table cannot prove a selection wrong, so the number is kept. The instrument
  // check below follows the same rule.
  const bool tileFound = designIndex ? static_cast<size_t>(tile - kItemCodePartFactor) < designs
                                     : Tables().tiles.empty() || TileRow(tile) != nullptr;
  if (!tileFound) {
    engine::Log::Warning("player record: selected tile " + std::to_string(tile) +
                         " names no tile or design; the default tile is selected");
    userData.selectedTileNum = UserData{}.selectedTileNum;
  }
  const int instrument = userData.selectedInstrumentNum;
  if (!Tables().instrumentData.empty() && !InstrumentRow(instrument)) {
    engine::Log::Warning("player record: selected instrument " + std::to_string(instrument) +
                         " names no instrument; the default instrument is selected");
    userData.selectedInstrumentNum = UserData{}.selectedInstrumentNum;
  }
}

// Copies the raw text to a key of its own, made from the current time, and saves at once, so the
// copy does not depend on a later SaveData.
void PlayerDataManager::KeepUnreadableRecord(const std::string& text) {
  engine::Preferences& prefs = engine::Preferences::Instance();
  const std::string stamp = kUnreadableKeyPrefix + RecordTime::ToText(engine::Clock::LocalNow());
  std::string key = stamp;
  // If the time stamp is already taken, the key gets ".2", then ".3" and so on, so an earlier kept
  // text is not overwritten.
  for (int n = 2; prefs.HasKey(key); ++n) key = stamp + "." + std::to_string(n);
  prefs.SetString(key, text);
  prefs.Save();
  engine::Log::Warning("player record unreadable, starting a new one; the stored text is kept under \"" + key + "\"");
}

void PlayerDataManager::DateInit() {
  // Compares with the last connect time, so this must run before SetLastConnectTime stores today's
  // date; afterwards the day would no longer look new and the counters would stay.
  if (IsNewDay()) {
    userData.dailyAdCount = 0;
    userData.dailySpinCount = 0;
  }
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  // An unset install time reads as year 1: in 2024 the difference is 2023, which marks a first
  // launch. An install in 2023 gives 1 and is left alone.
  if (now.year - RecordTime::Parse(userData.intstallTime).year >= kNeverSetYears) {
    userData.intstallTime = RecordTime::ToText(now);
    isFirstPlay = true;
    // A record that already holds jewels keeps its balance in place of the starting gift.
    if (userData.jewel == 0) SetJewel(kFirstLaunchJewel);
  }
}

// Writes the whole record. While a scratch record is active it does nothing, so trial changes do
// not replace the player's stored data.
void PlayerDataManager::SaveData() {
  if (keptRecord_) return;
  engine::Preferences& prefs = engine::Preferences::Instance();
  prefs.SetString(kUserDataKey, UserDataJson::Write(userData));
  if (prefs.Save()) return;
  engine::Log::Warning("player record not saved; the next save tries again");
  // The changes are still in memory after a failed save; listeners get the reason so that they can
  // tell the player.
  onRecordNotSaved.Invoke(prefs.saveProblem());
}

engine::PreferenceSaveProblem PlayerDataManager::RecordSaveProblem() const {
  return engine::Preferences::Instance().saveProblem();
}

// Sets the real record aside and lets play go on with a copy of it. A second call changes nothing;
// otherwise it would replace the kept record with the scratch one.
void PlayerDataManager::BeginScratchRecord() {
  if (!keptRecord_) keptRecord_ = KeptRecord{userData, sessionPlayCount};
}

// Drops whatever changed since BeginScratchRecord and restores the record and the session count.
// Without a matching begin it does nothing.
void PlayerDataManager::EndScratchRecord() {
  if (!keptRecord_) return;
  userData = std::move(keptRecord_->userData);
  sessionPlayCount = keptRecord_->sessionPlayCount;
  keptRecord_.reset();
  // Listeners may still show scratch values, so they are told to read the record again.
  onDataLoaded.Invoke();
}

// Marks the running version as seen. GetUpdatedSongData and GetUpdatedCustomizeItemName look for
// versions above this number, so they must be asked before it is raised.
void PlayerDataManager::SetLastVersionNumber() {
  GlobalSetting::LoadConfigData();
  userData.lastConnectVersion = GlobalSetting::ConfigData.AppVersionNumber;
}

void PlayerDataManager::SetLastConnectTime() {
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  // With the clock set back, the later stored time stays. Returning the clock to that date then
  // does not count as a new day.
  if (RecordTime::SecondsBetween(RecordTime::Parse(userData.lastConnectTime), now) < 0) return;
  userData.lastConnectTime = RecordTime::ToText(now);
}

// Goes by calendar date and not by elapsed hours: 23:59 and then 00:01 is a new day. The year is
// compared first, since the day of the year falls back to 1 each January. An earlier date than the
// stored one is not a new day.
bool PlayerDataManager::IsNewDay() const {
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  const engine::LocalDateTime last = RecordTime::Parse(userData.lastConnectTime);
  if (now.year != last.year) return now.year > last.year;
  return RecordTime::DayOfYear(now) > RecordTime::DayOfYear(last);
}

bool PlayerDataManager::IsNewSession() const {
  // Days above 0, or hours above 0, or 30 minutes or more: that is, at least 30 minutes.
  const long long away =
      RecordTime::SecondsBetween(RecordTime::Parse(userData.lastConnectTime), engine::Clock::LocalNow());
  // 1800 seconds away is a new session and 1799 is not; a clock set back gives a negative value
  // and so no new session.
  return away >= kNewSessionSeconds;
}

float PlayerDataManager::GetPlayerSecondSinceInstall() const {
  return static_cast<float>(
      RecordTime::SecondsBetween(RecordTime::Parse(userData.intstallTime), engine::Clock::LocalNow()));
}

// Counts calendar days, so an install late yesterday is already one day ago. An install year in
// the future gives 0.
int PlayerDataManager::GetPlayerDaysSinceInstall() const {
  const engine::LocalDateTime install = RecordTime::Parse(userData.intstallTime);
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  if (now.year == install.year) return RecordTime::DayOfYear(now) - RecordTime::DayOfYear(install);
  if (now.year < install.year) return 0;
  // Adds the days left in the install year, the full years between and the days of this year.
  // Installed on day 360 of 2021 and now on day 10 of 2023: 5 + 365 + 10 = 380.
  return (kDaysPerYear - RecordTime::DayOfYear(install)) + kDaysPerYear * (now.year - install.year - 1) +
         RecordTime::DayOfYear(now);
}

// Pads before returning, so songs added to the table since the record was stored have an entry.
// Padding may move the list, so don't hold pointers into it across a table change. The two getters
// below work alike.
std::vector<SongUserData>& PlayerDataManager::GetSongUserDatas() {
  PadTo(userData.songUserData, Tables().songs.size());
  return userData.songUserData;
}

std::vector<int>& PlayerDataManager::GetColletedTileItem() {
  PadTo(userData.colletedTileItem, Tables().tiles.size());
  return userData.colletedTileItem;
}

std::vector<int>& PlayerDataManager::GetCollectedInstrumentItem() {
  PadTo(userData.collectedInstrumentItem, Tables().instrumentData.size());
  return userData.collectedInstrumentItem;
}

// GetReward casts a number to a part, so a value outside the enum can arrive here; it gives null.
std::vector<int>* PlayerDataManager::PartList(CustomizePart part) {
  switch (part) {
    case CustomizePart::ClothBottom: return &userData.colletedCustomizeItem_ClothBottom;
    case CustomizePart::ClothTop: return &userData.colletedCustomizeItem_ClothTop;
    case CustomizePart::Hair: return &userData.colletedCustomizeItem_Hair;
    case CustomizePart::Eye: return &userData.colletedCustomizeItem_Eye;
    case CustomizePart::Lip: return &userData.colletedCustomizeItem_Lip;
  }
  return nullptr;
}

std::vector<int>* PlayerDataManager::GetColletedCustomizeItem(CustomizePart part) {
  std::vector<int>* list = PartList(part);
  if (!list) return nullptr;
  const auto* items = Tables().CustomizeItems(part);
  // Without a table for the part the size is 0, which leaves the list as stored.
  PadTo(*list, items ? items->size() : 0);
  return list;
}

// Pads through the getter first, so null means the id lies outside both the table and the stored
// list.
SongUserData* PlayerDataManager::Song(int id) { return At(GetSongUserDatas(), id); }

// The other jewel changes in this code go through here, so that the event follows each of them. It
// is raised even when the balance stays the same.
void PlayerDataManager::SetJewel(int jewel) {
  userData.jewel = jewel;
  onJewelChanged.Invoke(jewel);
}

void PlayerDataManager::GainJewel(int getJewel) { SetJewel(SaturatingAdd(userData.jewel, getJewel)); }

// A use of 0 still raises the changed event but is not reported as consumption.
void PlayerDataManager::UseJewel(int useJewel, ConsumedBy consumedBy) {
  SetJewel(SaturatingSubtract(userData.jewel, useJewel));
  if (useJewel > 0) onJewelConsumed.Invoke(useJewel, consumedBy);
}

// What `extraID` means depends on the reward: a tile id, a song id or a packed customize item
// code; for jewels it is not read. Only the jewel and customize branches pass on `earnedBy`.
void PlayerDataManager::GetReward(const RewardInfo& rewardInfo, EarnedBy earnedBy) {
  switch (rewardInfo.reward) {
    case RewardType::Jewel:
      GainJewel(rewardInfo.amount);
      onJewelEarned.Invoke(rewardInfo.amount, earnedBy);
      break;
    case RewardType::TilePiece:
      GainTileCollect(rewardInfo.extraID, rewardInfo.amount);
      break;
    case RewardType::TileCustomItem:
      // The remainder by kItemCodePartFactor is the item's id and the quotient is its part.
      GainCustomItemCollect(rewardInfo.extraID % kItemCodePartFactor,
                            static_cast<CustomizePart>(rewardInfo.extraID / kItemCodePartFactor), rewardInfo.amount,
                            earnedBy, true);
      break;
    case RewardType::SongUnlockCount:
      GainSongCollect(rewardInfo.extraID, rewardInfo.amount);
      break;
  }
}

// A null reward is accepted and gives nothing.
void PlayerDataManager::GetReward(const RewardInfo* rewardInfo, EarnedBy earnedBy) {
  if (rewardInfo) GetReward(*rewardInfo, earnedBy);
}

// A song missing from the table counts as locked, even if the record holds a count for it.
bool PlayerDataManager::isUnlockedSong(int songID) {
  const SongData* row = SongRow(songID);
  return row && Unlocked(row->unlock, GetSongCollect(songID), row->price);
}

int PlayerDataManager::GetSongCollect(int id) {
  const SongUserData* song = Song(id);
  return song ? song->collectCount : 0;
}

void PlayerDataManager::GainSongCollect(int id, int value) {
  SongUserData* song = Song(id);
  if (!song) return;
  // The count is stored before the check because isUnlockedSong reads it back: with a price of 3
  // and a count of 2, a gain of 1 makes 3 and unlocks.
  song->collectCount = SaturatingAdd(song->collectCount, value);
  if (!isUnlockedSong(id)) return;
  SoundManager::Instance()->PlaySFX(kUnlockSound);
  // Dereferencing the row is sound here, because isUnlockedSong is true only for a song that has
  // one.
  onSongUnlocked.Invoke(*SongRow(id), value);
}

int PlayerDataManager::GetBestScore(int songID) {
  const SongUserData* song = Song(songID);
  return song ? song->bestScore : 0;
}

// An equal score is not a new best. Ask this before SetBestScore, which raises the stored best and
// would turn the answer to false.
bool PlayerDataManager::IsBestScore(int songID, int score) { return score > GetBestScore(songID); }

void PlayerDataManager::SetBestScore(int songID, int score) {
  SongUserData* song = Song(songID);
  if (song && score > song->bestScore) song->bestScore = score;
}

int PlayerDataManager::GetSongTier(int id) {
  const SongUserData* song = Song(id);
  return song ? song->bestTier : 0;
}

// The tier only rises; a worse result later leaves it as it is.
void PlayerDataManager::SetSongTier(int id, int tier) {
  SongUserData* song = Song(id);
  if (song && tier > song->bestTier) song->bestTier = tier;
}

// Goes by the best tier and not by the `isClear` flag, which SetSongClear sets and
// GetClearSongCount counts. Setting one does not change the other.
bool PlayerDataManager::isClearedSong(int id) { return GetSongTier(id) > kClearedSongTier; }

void PlayerDataManager::SetSongClear(int id) {
  if (SongUserData* song = Song(id)) song->isClear = true;
}

bool PlayerDataManager::IsFavoriteSong(int songID) {
  const SongUserData* song = Song(songID);
  return song && song->isFavorite;
}

void PlayerDataManager::AddFavoriteSong(int songID) {
  if (SongUserData* song = Song(songID)) song->isFavorite = true;
}

void PlayerDataManager::RemoveFavoriteSong(int songID) {
  if (SongUserData* song = Song(songID)) song->isFavorite = false;
}

// Raises the song's lasting count and the session's count together. The session count is not part
// of `userData`, so SaveData does not store it. An unknown song changes neither.
void PlayerDataManager::AddSongPlayCount(int id) {
  SongUserData* song = Song(id);
  if (!song) return;
  song->playCount = SaturatingAdd(song->playCount, 1);
  sessionPlayCount = SaturatingAdd(sessionPlayCount, 1);
}

int PlayerDataManager::GetSongPlayCount(int id) {
  const SongUserData* song = Song(id);
  return song ? song->playCount : 0;
}

int PlayerDataManager::GetTotalPlayCount() {
  int total = 0;
  for (const SongUserData& song : GetSongUserDatas()) total = SaturatingAdd(total, song.playCount);
  return total;
}

// On a tie the song earlier in the table wins, as a later one must have strictly more plays.
// Before anything is played this gives the first song, and null only for an empty table.
std::shared_ptr<SongData> PlayerDataManager::GetMostPlayedSong() {
  std::shared_ptr<SongData> most;
  int mostCount = 0;
  for (const auto& [id, song] : Tables().songs) {
    const int count = GetSongPlayCount(id);
    if (!most || count > mostCount) {
      most = song;
      mostCount = count;
    }
  }
  return most;
}

int PlayerDataManager::GetClearSongCount() {
  const auto& songs = GetSongUserDatas();
  const size_t tableSize = Tables().songs.size();
  // Stops at the table's size, because the stored list can be longer. The getter has padded it to
  // at least that size, so the end position is in range.
  return static_cast<int>(std::count_if(songs.begin(), songs.begin() + static_cast<long>(tableSize),
                                        [](const SongUserData& song) { return song.isClear; }));
}

int PlayerDataManager::GetUnlokedSongCount() {
  int count = 0;
  for (const auto& entry : Tables().songs) count += isUnlockedSong(entry.first) ? 1 : 0;
  return count;
}

int PlayerDataManager::GetUnlokedSongCountExcludeFree() {
  int count = 0;
  for (const auto& [id, song] : Tables().songs) count += song->unlock != UnlockType::Free && isUnlockedSong(id) ? 1 : 0;
  return count;
}

// Fills the list in order of preference: locked jewel songs the player can afford, then locked AD
// songs, then free songs without a score. Each pass wants a different unlock type, so no song is
// added twice. The limit covers all passes together, so later ones fill only the room left.
std::vector<std::shared_ptr<SongData>> PlayerDataManager::GetRecommendedSongList() {
  std::vector<std::shared_ptr<SongData>> list;
  const auto pass = [&](auto wanted) {
    for (const auto& [id, song] : Tables().songs) {
      if (list.size() >= static_cast<size_t>(kRecommendedSongCount)) return;
      if (wanted(id, *song)) list.push_back(song);
    }
  };
  pass([&](int id, const SongData& song) {
    return song.unlock == UnlockType::Jewel && !isUnlockedSong(id) && song.price <= userData.jewel;
  });
  pass([&](int id, const SongData& song) { return song.unlock == UnlockType::AD && !isUnlockedSong(id); });
  pass([&](int id, const SongData& song) { return song.unlock == UnlockType::Free && GetBestScore(id) == 0; });
  return list;
}

// Lists the songs added after the last seen version and up to the running one, from the table's
// end backwards. With 10 last seen and 12 running, versions 11 and 12 are listed, 10 and 13 are
// not.
std::vector<std::shared_ptr<SongData>> PlayerDataManager::GetUpdatedSongData() {
  GlobalSetting::LoadConfigData();
  const int last = userData.lastConnectVersion;
  const int running = GlobalSetting::ConfigData.AppVersionNumber;
  std::vector<std::shared_ptr<SongData>> list;
  const auto& songs = Tables().songs;
  for (auto it = songs.rbegin(); it != songs.rend(); ++it) {
    const int added = it->second->updateVersion;
    if (last < added && added <= running) list.push_back(it->second);
  }
  return list;
}

void PlayerDataManager::SetIsViewNewSongs(bool isViewNewSongs) {
  userData.isViewNewSongs = isViewNewSongs;
  onViewNewSongsChanged.Invoke();
}

void PlayerDataManager::ViewNewSongs() { SetIsViewNewSongs(true); }

void PlayerDataManager::UpdatedNewSongs() { SetIsViewNewSongs(false); }

// Null when one of the player's own designs is selected; GetCustomizedTileData serves that case.
const TileData* PlayerDataManager::GetSelectedTile() const {
  return userData.selectedTileNum < kItemCodePartFactor ? TileRow(userData.selectedTileNum) : nullptr;
}

// Takes a plain index or the selected tile number alike, since the remainder removes the factor
// that marks a design.
CustomizedTileData* PlayerDataManager::GetCustomizedTileData(int index) {
  return At(GetCustomizedTileDatas(), index % kItemCodePartFactor);
}

// Selecting the current tile again raises no event. The new number is stored before the event, so
// listeners that read the record find it. The id is not checked here; CheckSelections does that
// when a record is loaded.
void PlayerDataManager::SelectTile(int id) {
  if (id == userData.selectedTileNum) return;
  const int origin = userData.selectedTileNum;
  userData.selectedTileNum = id;
  onTileSelected.Invoke(origin, id);
}

int PlayerDataManager::GetTileCollect(int id) {
  const int* collected = At(GetColletedTileItem(), id);
  return collected ? *collected : 0;
}

bool PlayerDataManager::IsUnLockedTile(int id) { return IsUnLockedTile(TileRow(id)); }

bool PlayerDataManager::IsUnLockedTile(const TileData* tileData) {
  return tileData && Unlocked(tileData->unlock, GetTileCollect(tileData->id), tileData->price);
}

void PlayerDataManager::GainTileCollect(int id, int value) {
  int* collected = At(GetColletedTileItem(), id);
  if (!collected) return;
  *collected = SaturatingAdd(*collected, value);
  // A count can be stored for an id that has no tile row; it then grows without raising an event.
  const TileData* tile = TileRow(id);
  if (!tile || *collected < tile->price) return;
  onTileUnlocked.Invoke(*tile, value);
}

int PlayerDataManager::GetUnlokedTileCount() {
  int count = 0;
  for (const auto& [id, tile] : Tables().tiles) count += IsUnLockedTile(&tile) ? 1 : 0;
  return count;
}

bool PlayerDataManager::IsLockedADTileExist() {
  for (const auto& [id, tile] : Tables().tiles) {
    if (tile.unlock == UnlockType::AD && !IsUnLockedTile(&tile)) return true;
  }
  return false;
}

// Picks a puzzle tile that still lacks pieces, or -1 when none does. kPreferredTilePiece is
// returned at once while it is incomplete; otherwise each incomplete tile has one place in the
// draw.
int PlayerDataManager::GetRandomTilePiece() {
  std::vector<int> incomplete;
  for (const auto& [id, tile] : Tables().tiles) {
    if (tile.unlock != UnlockType::Puzzle || GetTileCollect(id) >= tile.price) continue;
    if (id == kPreferredTilePiece) return id;
    incomplete.push_back(id);
  }
  if (incomplete.empty()) return -1;
  // Used as an index, so this depends on Range leaving out its upper bound. The empty list has
  // been handled above.
  return incomplete[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(incomplete.size())))];
}

bool PlayerDataManager::IsUnlockCustomizeItem(int id, CustomizePart part) {
  const CustomizeItemData* item = Tables().GetCustomizeItemData(id, part);
  return item && Unlocked(item->unlock, GetCollectedCustomizeItem(id, part), item->price);
}

// A part without a list and an id out of range both read as 0 collected.
int PlayerDataManager::GetCollectedCustomizeItem(int id, CustomizePart part) {
  std::vector<int>* list = GetColletedCustomizeItem(part);
  const int* collected = list ? At(*list, id) : nullptr;
  return collected ? *collected : 0;
}

void PlayerDataManager::GainCustomItemCollect(int id, CustomizePart part, int value, EarnedBy earnedBy,
                                              bool OpenUnlockPopup) {
  // An unlocked item takes no more gains, so its unlock is announced once, by the gain that
  // reaches the price.
  if (IsUnlockCustomizeItem(id, part)) return;
  std::vector<int>* list = GetColletedCustomizeItem(part);
  int* collected = list ? At(*list, id) : nullptr;
  if (!collected) return;
  *collected = SaturatingAdd(*collected, value);
  if (!IsUnlockCustomizeItem(id, part)) return;
  if (OpenUnlockPopup) onCustomizeItemGet.Invoke(*Tables().GetCustomizeItemData(id, part), part, earnedBy);
  // The item joins the new list before the unlocked event, so listeners of that event already find
  // it there. The popup event above comes earlier and does not.
  AddNewCustomizeItemList(id, part);
  onCustomizeItemUnlocked.Invoke();
}

// Draws among locked AD items with a price of 1, which a single gain unlocks. The result is one
// code holding part and id, or -1 when nothing is left to draw.
int PlayerDataManager::GetRandomCustomizeItem() {
  std::vector<int> codes;
  for (const CustomizePart part : kPartOrder) {
    const auto* items = Tables().CustomizeItems(part);
    if (!items) continue;
    for (const auto& [id, item] : *items) {
      if (item.unlock == UnlockType::AD && item.price == 1 && !IsUnlockCustomizeItem(id, part)) {
        codes.push_back(ItemCode(part, id));
      }
    }
  }
  if (codes.empty()) return -1;
  return codes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(codes.size())))];
}

int PlayerDataManager::GetOwnedCustomizeItemCount() {
  int count = 0;
  for (const CustomizePart part : kPartOrder) {
    const auto* items = Tables().CustomizeItems(part);
    if (!items) continue;
    // Id 0 of each part is left out of the count, whatever its unlock state.
    for (const auto& entry : *items) count += entry.first != 0 && IsUnlockCustomizeItem(entry.first, part) ? 1 : 0;
  }
  return count;
}

// Keeps each code once, so adding an item again does not list it twice.
void PlayerDataManager::AddNewCustomizeItemList(int id, CustomizePart part) {
  std::vector<int>& list = userData.newCustomizeItemList;
  const int code = ItemCode(part, id);
  if (std::find(list.begin(), list.end(), code) == list.end()) list.push_back(code);
}

void PlayerDataManager::RemoveNewCustomizeItemList(int id, CustomizePart part) {
  std::vector<int>& list = userData.newCustomizeItemList;
  list.erase(std::remove(list.begin(), list.end(), ItemCode(part, id)), list.end());
}

// Makes sure there is at least one design, so callers may use the first without a check. The
// default name is taken in the current language and stored as text, so it does not follow a later
// change of language.
std::vector<CustomizedTileData>& PlayerDataManager::GetCustomizedTileDatas() {
  std::vector<CustomizedTileData>& designs = userData.customizedTileData;
  if (designs.empty()) designs.emplace_back(LocalizingStringManager::Instance()->GetLangValue(kDefaultDesignNameKey));
  return designs;
}

// On an empty list this leaves two designs, as the getter first creates the default one. Growing
// the list can invalidate references to designs taken earlier.
void PlayerDataManager::AddCustomizeTileSlot() {
  GetCustomizedTileDatas().emplace_back(LocalizingStringManager::Instance()->GetLangValue(kDefaultDesignNameKey));
}

// Searches from the table's end and returns the first row newer than the last seen version but not
// beyond the running one. The pointer leads into the table, which keeps ownership.
const CustomizeItemUpdateSheetData* PlayerDataManager::GetUpdatedCustomizeItemName() {
  const int last = userData.lastConnectVersion;
  // A stored version of 0 gives no previous version to compare with, so no update is announced.
  if (last == 0) return nullptr;
  GlobalSetting::LoadConfigData();
  const int running = GlobalSetting::ConfigData.AppVersionNumber;
  const auto& updates = Tables().customizeItemUpdateSheetData;
  for (auto it = updates.rbegin(); it != updates.rend(); ++it) {
    const int version = GlobalSetting::StringToVersionNumber(it->updateversion);
    if (last < version && version <= running) return &*it;
  }
  return nullptr;
}

const std::string& PlayerDataManager::GetSelectedKeyName() const {
  // Gives the returned reference something lasting to point to when the selection has no row.
  static const std::string none;
  const auto& instruments = Tables().instrumentData;
  // Until the instrument table ships, every note sounds with the first built-in instrument.
  if (instruments.empty()) return InstrumentSamples::DefaultInstruments().front();
  const InstrumentSheetData* row = InstrumentRow(userData.selectedInstrumentNum);
  return row ? row->name : none;
}

// An id without a row changes neither the selection nor the count of changes. Whether the
// instrument is unlocked is for the caller to check with IsUnlockedInstrument.
void PlayerDataManager::ChangeSelectedInstrument(int id) {
  if (!InstrumentRow(id)) return;
  userData.selectedInstrumentNum = id;
  Increment(userData.totalChangeInstrumentCount);
}

bool PlayerDataManager::IsUnlockedInstrument(int id) {
  const InstrumentSheetData* row = InstrumentRow(id);
  return row && Unlocked(row->unlocktype, GetCollectedInstrument(id), row->price);
}

int PlayerDataManager::GetCollectedInstrument(int id) {
  const int* collected = At(GetCollectedInstrumentItem(), id);
  return collected ? *collected : 0;
}

void PlayerDataManager::GainCollectedInstrument(int id, int value, EarnedBy) {
  int* collected = At(GetCollectedInstrumentItem(), id);
  if (!collected) return;
  *collected = SaturatingAdd(*collected, value);
  // As with songs, the check reads back the count just stored, so the gain has to come first.
  if (!IsUnlockedInstrument(id)) return;
  SoundManager::Instance()->PlaySFX(kUnlockSound);
  onInstrumentUnlocked.Invoke(id);
}

void PlayerDataManager::ViewDailyRewardAd() {
  Increment(userData.dailyAdCount);
  onDailyRewardAdViewed.Invoke();
}

int PlayerDataManager::GetDailyAdRemainCount() const {
  // A stored count above the limit gives 0 and not a negative remainder.
  return std::max(0, SaturatingSubtract(kDailyRewardAdLimit, userData.dailyAdCount));
}

void PlayerDataManager::ReducePlayBonusPoint(int reducePoint) {
  // Taking more points than there are leaves 0.
  userData.playBonusPoint = std::max(0, SaturatingSubtract(userData.playBonusPoint, reducePoint));
}

// Scores below 6 are tier 1, 6 to 11 tier 2, and 12 or more tier 3.
int PlayerDataManager::GetPVPTier() const {
  if (userData.pvpTierScore < kPVPTier2Score) return 1;
  if (userData.pvpTierScore >= kPVPTier3Score) return 3;
  return 2;
}

// Picks a random song that suits the player's tier: only Easy for tier 1, all but Hard for tier 2,
// all but Easy for tier 3. Null means that the table is empty or no song in it qualifies.
std::shared_ptr<SongData> PlayerDataManager::GetPVPSong() {
  const int tier = GetPVPTier();
  const auto qualifies = [tier](const SongData& song) {
    if (tier == 1) return song.difficulty == Difficulty::Easy;
    if (tier == 2) return song.difficulty != Difficulty::Hard;
    return song.difficulty != Difficulty::Easy;
  };
  const auto& songs = Tables().songs;
  if (songs.empty()) return nullptr;
  const int count = static_cast<int>(songs.size());
  for (int draw = 0; draw < kPVPSongDraws; ++draw) {
    // Draws an id from 0 to count - 1. An id in that range without a song, or with an unsuitable
    // one, uses up the draw; a song with a higher id can be reached only by the loop below.
    const auto it = songs.find(engine::Random::Range(0, count));
    if (it != songs.end() && qualifies(*it->second)) return it->second;
  }
  // A table without a qualifying song would keep the draws going for ever.
  for (const auto& [id, song] : songs) {
    if (qualifies(*song)) return song;
  }
  return nullptr;
}

// Only first and fourth place move the score, by an amount picked from the tables by difficulty
// value; ranks 2 and 3 leave it as it was.
void PlayerDataManager::ChangeRankTierScore(const SongData& song, int rank) {
  const int difficulty = static_cast<int>(song.difficulty);
  static constexpr int kFirst[] = {2, 3, 4};
  static constexpr int kLast[] = {-3, -2, -1};
  // The tables have three entries each, so a difficulty outside 0 to 2 must not be used as an
  // index.
  if (difficulty >= 0 && difficulty < 3) {
    if (rank == 1) userData.pvpTierScore = SaturatingAdd(userData.pvpTierScore, kFirst[difficulty]);
    else if (rank == 4) userData.pvpTierScore = SaturatingAdd(userData.pvpTierScore, kLast[difficulty]);
  }
  // The score stops at 0: a score of 1 with last place at difficulty 0 gives 1 - 3 = -2, stored as
  // 0.
  userData.pvpTierScore = std::max(0, userData.pvpTierScore);
}

// Keeps the highest score; an equal or lower one changes nothing.
void PlayerDataManager::SetSpeedChallengeScore(float score) {
  if (score > userData.speedChallangeScore) userData.speedChallangeScore = score;
}

}  // namespace emberglen
