#pragma once

#include <string>
#include <vector>

#include "data/CustomizedTileData.h"
#include "data/SongUserData.h"

namespace emberglen {

// The saved player record. Fields are saved under their own names, in this order. Per-item lists
// are indexed by table id and are padded to their table's size by PlayerDataManager when read.
struct UserData {
  int jewel = 0;
  int selectedTileNum = 0;  // below 10000 a tile id, else 10000 + a design index
  int selectedInstrumentNum = 0;
  int dailySpinCount = 0;
  int dailyAdCount = 0;
  int totalChangeInstrumentCount = 0;
  int totalInterstitialAdCount = 0;
  int totalRewardAdCount = 0;
  int shareGameCount = 0;
  int playBonusReceiveCount = 0;
  int playBonusWatchAdCount = 0;
  int playBonusPoint = 0;
  bool isAlreadyReview = false;
  bool isViewNewSongs = false;
  int lastConnectVersion = 0;
  std::string lastConnectTime;  // local time as "YYYY-MM-DD hh:mm:ss"; empty means never
  std::string intstallTime;
  int openCustomizeCount = 0;
  int pvpPlayCount = 0;
  int pvpTierScore = 0;
  int speedChallangePlayCount = 0;
  float speedChallangeScore = 0.f;
  std::vector<int> colletedCustomizeItem_ClothTop;
  std::vector<int> colletedCustomizeItem_ClothBottom;
  std::vector<int> colletedCustomizeItem_Hair;
  std::vector<int> colletedCustomizeItem_Eye;
  std::vector<int> colletedCustomizeItem_Lip;
  std::vector<int> colletedTileItem;
  std::vector<SongUserData> songUserData;
  std::vector<int> collectedInstrumentItem;
  std::vector<CustomizedTileData> customizedTileData;
  std::vector<int> newCustomizeItemList;
};

}  // namespace emberglen
