#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CustomizeItemData.h"
#include "data/CustomizeItemUpdateSheetData.h"
#include "data/DailySpinSheetData.h"
#include "data/Difficulty.h"
#include "data/InstrumentSheetData.h"
#include "data/PopularSongSheetData.h"
#include "data/PresentBoxDropSheetData.h"
#include "data/PresentBoxRewardSheetData.h"
#include "data/RewardInfo.h"
#include "data/TileData.h"
#include "data/TileDataLink.h"
#include "engine/core/MonoSingleton.h"

namespace emberglen {

class Song;
class SongData;

// The static game content, loaded once from "Sheets/<table>" when the manager is created. Table ids
// are dense from 0 in row order, so the id-keyed maps list their rows in table order.
class GameDataManager : public engine::MonoSingleton<GameDataManager> {
 public:
  std::map<int, CustomizeItemData> customizeItemBottom;
  std::map<int, CustomizeItemData> customizeItemTop;
  std::map<int, CustomizeItemData> customizeItemHair;
  std::map<int, CustomizeItemData> customizeItemEye;
  std::map<int, CustomizeItemData> customizeItemLip;
  std::map<int, std::shared_ptr<SongData>> songs;
  std::map<int, TileData> tiles;
  std::map<RewardType, PresentBoxRewardSheetData> presentBoxRewards;
  // The types of presentBoxRewards in table order, the order a box's draw walks them in.
  std::vector<RewardType> presentBoxRewardOrder;
  std::vector<DailySpinSheetData> dailySpinData;
  std::vector<PresentBoxDropSheetData> presentBoxDropData;
  std::vector<PopularSongSheetData> popularSongData;
  std::vector<InstrumentSheetData> instrumentData;
  std::vector<CustomizeItemUpdateSheetData> customizeItemUpdateSheetData;
  TileDataLink tileDataLink;
  float speedChallengeWorldRecord = 18.18f;
  int customizeSlotOpenJewelCost = 200;
  // Every content fault found while loading (missing or malformed tables, skipped rows, version
  // texts without three numbers), one line each, in load order.
  std::vector<std::string> loadProblems;
  // The faults among them that leave the game unable to run: a required table missing or unusable.
  std::vector<std::string> requiredTableProblems;

  bool HasRequiredTables() const { return requiredTableProblems.empty(); }

  void GetSongData();
  void GetTileData();
  void GetPresentBoxDropData();
  void GetPresentBoxRewardData();
  void GetPopularSongData();
  void GetDailySpinData();
  void GetCustomizeItemData();
  void GetInstrument();
  void GetCustomizeItemUpdateSheetData();

  // None for a part outside the five or an unknown id.
  const CustomizeItemData* GetCustomizeItemData(int id, CustomizePart part) const;
  // The item map of a part, or none outside the five.
  const std::map<int, CustomizeItemData>* CustomizeItems(CustomizePart part) const;
  static RewardInfo ConvertCustomizeItemReward(const CustomizeItemData& itemData, int amount);
  // Parsed afresh at every call; none when the chart is missing or malformed.
  static std::shared_ptr<const Song> GetSong(const std::string& songName);

  // Percent chance of a present box when a run reaches `tier` on a song of that difficulty.
  int GetPresentBoxProbability(Difficulty difficulty, int tier, bool isPlayedTier) const;
  static int GetPVPRankRewardJewel(int rank);
  static int GetPVPRankAdRewardJewel(int rank);

 protected:
  void Awake() override;

 private:
  void Problem(std::string line, bool required = false);
  void RequiredProblem(const char* table, const std::string& why);
  int VersionNumber(const std::string& version, const char* table, size_t row);
};

}  // namespace emberglen
