#include "game/classic/TileBonus.h"

#include "data/PlayerDataManager.h"
#include "data/RewardInfo.h"
#include "game/classic/GameManager.h"
#include "data/EarnedBy.h"
#include "song/SoundManager.h"

namespace emberglen {

void TileBonus::OnPointerDown(engine::PointerEventData&) {
  if (isClearTile || !GameManager::Instance()->isPlaying) return;
  isClearTile = true;
  SoundManager::Instance()->PlaySFX("qorv_ingame_bonus_time_tile_get");
  PlayerDataManager::Instance()->GetReward(RewardInfo{RewardType::Jewel, 1, -1}, EarnedBy::BonusTile);
  GameManager::Instance()->collectedJewel += 1;
  SetAlpha(0.f);
}

void TileBonus::MissTile() { isClearTile = true; }

bool TileBonus::IsSameRowTouchGameOver() const { return false; }

bool TileBonus::IsIgnorableTile() const { return true; }

}  // namespace emberglen
