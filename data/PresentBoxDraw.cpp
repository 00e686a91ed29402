/*
 * Builds one reward from two independent random draws. A roll picks a row by its share of the
 * table, then a second draw picks one of the row's amounts for the difficulty. Types that need an
 * id ask PlayerDataManager for one in between. The code grants nothing itself: the caller receives
 * a RewardInfo.
 */
#include "data/PresentBoxDraw.h"

#include <vector>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Random.h"

namespace emberglen {
namespace {

const std::vector<int>& Amounts(const PresentBoxRewardSheetData& row, Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return row.easy;
    case Difficulty::Normal: return row.normal;
    case Difficulty::Hard: break;
  }
  return row.hard;
}

// Without a Jewel row the reward is 0 jewels, so Draw has a result even for an empty table.
RewardInfo FromJewelRow(Difficulty difficulty) {
  const auto& rows = GameDataManager::Instance()->presentBoxRewards;
  const auto jewel = rows.find(RewardType::Jewel);
  if (jewel == rows.end()) return {RewardType::Jewel, 0, -1};
  return {RewardType::Jewel, PresentBoxDraw::Amount(jewel->second, difficulty), -1};
}

}  // namespace

RewardInfo PresentBoxDraw::Draw(Difficulty difficulty) { return Draw(difficulty, engine::Random::Range(0.f, 100.f)); }

RewardInfo PresentBoxDraw::Draw(Difficulty difficulty, float roll) {
  const PresentBoxRewardSheetData* row = RowAt(roll);
  if (!row) return FromJewelRow(difficulty);
  PlayerDataManager* player = PlayerDataManager::Instance();
  int extraID = -1;
  switch (row->rewardtype) {
    case RewardType::TilePiece: extraID = player->GetRandomTilePiece(); break;
    case RewardType::TileCustomItem: extraID = player->GetRandomCustomizeItem(); break;
    case RewardType::Jewel:
    case RewardType::SongUnlockCount: return {row->rewardtype, Amount(*row, difficulty), -1};
  }
  // The box keeps its difficulty here; only the row the amount is drawn from changes.
  if (extraID < 0) return FromJewelRow(difficulty);
  return {row->rewardtype, Amount(*row, difficulty), extraID};
}

const PresentBoxRewardSheetData* PresentBoxDraw::RowAt(float roll) {
  const GameDataManager* tables = GameDataManager::Instance();
  const PresentBoxRewardSheetData* last = nullptr;
  // `sum` is the lower end of the current row's share. With shares 50, 30 and 20, a roll of 50
  // fails 50 < 50 and lands in the second row, which covers 50 up to 80. Types without a row add
  // nothing to it.
  float sum = 0.f;
  for (const RewardType type : tables->presentBoxRewardOrder) {
    const auto it = tables->presentBoxRewards.find(type);
    if (it == tables->presentBoxRewards.end()) continue;
    last = &it->second;
    const float share = static_cast<float>(last->percentage);
    if (sum <= roll && roll < sum + share) return last;
    sum += share;
  }
  return last;
}

int PresentBoxDraw::Amount(const PresentBoxRewardSheetData& row, Difficulty difficulty) {
  const std::vector<int>& amounts = Amounts(row, difficulty);
  if (amounts.empty()) return 0;
  return amounts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(amounts.size())))];
}

}  // namespace emberglen
