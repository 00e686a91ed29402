/*
 * Grants one jewel for a tap during play and then makes the tile invisible. The cleared flag is
 * set before the grant, so a second tap gives nothing, and a miss just sets the same flag.
 */
#include "game/classic/TileBonus.h"

#include "data/EarnedBy.h"
#include "data/PlayerDataManager.h"
#include "data/RewardInfo.h"
#include "game/classic/GameManager.h"
#include "song/SoundManager.h"

namespace emberglen {

void TileBonus::OnPointerDown(engine::PointerEventData&) {
  GameManager* game = GameManager::Of(host());
  if (isClearTile || !game || !game->isPlaying) return;
  isClearTile = true;
  SoundManager::Instance()->PlaySFX("qorv_ingame_bonus_time_tile_get");
  PlayerDataManager::Instance()->GetReward(RewardInfo{RewardType::Jewel, 1, -1}, EarnedBy::BonusTile);
  // The player already has the jewel; this is the run's own tally, which RunAnalytics adds into
  // its report.
  game->collectedJewel += 1;
  SetAlpha(0.f);
}

void TileBonus::MissTile() { isClearTile = true; }

bool TileBonus::IsSameRowTouchGameOver() const { return false; }

bool TileBonus::IsIgnorableTile() const { return true; }

}  // namespace emberglen
