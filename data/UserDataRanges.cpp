/*
 * Pulls a record's counters and scores back into range and reports which fields had to change.
 * Clamp passes the fields one by one to a single Clamper, which corrects them in place and gathers
 * their names. Selected ids, flags, time strings, tile designs and newCustomizeItemList are not
 * touched, and lists keep their length.
 */
#include "data/UserDataRanges.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace emberglen {
namespace {

class Clamper {
 public:
  // With these limits -3 becomes 0 and 1'000'000'005 becomes 999'999'999. A value already in range
  // returns early and is not reported.
  void Count(int& value, const char* field) {
    const int clamped = std::clamp(value, 0, UserDataRanges::kMaxCount);
    if (clamped == value) return;
    value = clamped;
    changed_.insert(field);
  }

  // All entries share the list's name, so the report does not tell which index was wrong.
  void Counts(std::vector<int>& values, const char* field) {
    for (int& value : values) Count(value, field);
  }

  void Score(float& value, const char* field) {
    const float limit = static_cast<float>(UserDataRanges::kMaxCount);
    // Finiteness is tested first because std::clamp would hand NaN back unchanged. Infinity also
    // becomes 0, not the upper limit.
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.f, limit) : 0.f;
    // NaN equals nothing, so a replaced NaN gets past this test and is reported.
    if (clamped == value) return;
    value = clamped;
    changed_.insert(field);
  }

  std::vector<std::string> Changed() const { return {changed_.begin(), changed_.end()}; }

 private:
  // A set keeps each name once and sorted, so the result is in alphabetical order, not field
  // order.
  std::set<std::string> changed_;
};

}  // namespace

std::vector<std::string> UserDataRanges::Clamp(UserData& u) {
  Clamper clamp;
  clamp.Count(u.jewel, "jewel");
  clamp.Count(u.dailySpinCount, "dailySpinCount");
  clamp.Count(u.dailyAdCount, "dailyAdCount");
  clamp.Count(u.totalChangeInstrumentCount, "totalChangeInstrumentCount");
  clamp.Count(u.totalInterstitialAdCount, "totalInterstitialAdCount");
  clamp.Count(u.totalRewardAdCount, "totalRewardAdCount");
  clamp.Count(u.shareGameCount, "shareGameCount");
  clamp.Count(u.playBonusReceiveCount, "playBonusReceiveCount");
  clamp.Count(u.playBonusWatchAdCount, "playBonusWatchAdCount");
  clamp.Count(u.playBonusPoint, "playBonusPoint");
  clamp.Count(u.lastConnectVersion, "lastConnectVersion");
  clamp.Count(u.openCustomizeCount, "openCustomizeCount");
  clamp.Count(u.pvpPlayCount, "pvpPlayCount");
  clamp.Count(u.pvpTierScore, "pvpTierScore");
  clamp.Count(u.speedChallangePlayCount, "speedChallangePlayCount");
  clamp.Score(u.speedChallangeScore, "speedChallangeScore");
  clamp.Counts(u.colletedCustomizeItem_ClothTop, "colletedCustomizeItem_ClothTop");
  clamp.Counts(u.colletedCustomizeItem_ClothBottom, "colletedCustomizeItem_ClothBottom");
  clamp.Counts(u.colletedCustomizeItem_Hair, "colletedCustomizeItem_Hair");
  clamp.Counts(u.colletedCustomizeItem_Eye, "colletedCustomizeItem_Eye");
  clamp.Counts(u.colletedCustomizeItem_Lip, "colletedCustomizeItem_Lip");
  clamp.Counts(u.colletedTileItem, "colletedTileItem");
  clamp.Counts(u.collectedInstrumentItem, "collectedInstrumentItem");
  // Two songs with a bad bestScore yield a single "songUserData.bestScore".
  for (SongUserData& song : u.songUserData) {
    clamp.Count(song.collectCount, "songUserData.collectCount");
    clamp.Count(song.bestTier, "songUserData.bestTier");
    clamp.Count(song.bestScore, "songUserData.bestScore");
    clamp.Count(song.playCount, "songUserData.playCount");
  }
  return clamp.Changed();
}

}  // namespace emberglen
