/*
 * Sets up the versus board and decides what happens when its chart runs out. At the chart's end
 * ReStartBoard asks the match whether the places are certain: if so the match ends, otherwise the
 * chart starts over and songClearCount goes up, which holds GetSongProgress at 1 from then on.
 */
#include "game/versus/PVPGameBoardManager.h"

#include "game/versus/PVPGameManager.h"
#include "game/versus/PVPTemplates.h"

namespace emberglen {

void PVPGameBoardManager::Awake() {
  MonoSingleton::Awake();
  tileStartPrefab = PVPTemplates::kTileStart;
  tileNormalPrefab = PVPTemplates::kTileNormal;
  tileLongPrefab = PVPTemplates::kTileLong;
  tileNormalBigPrefab = PVPTemplates::kTileNormalBig;
  tileLongBigPrefab = PVPTemplates::kTileLongBig;
}

void PVPGameBoardManager::WarmPools(int n) { WarmPlayPools(n); }

void PVPGameBoardManager::OnChartEnd() { ReStartBoard(); }

void PVPGameBoardManager::ReStartBoard() {
  PVPGameManager* match = PVPGameManager::Of(runHost());
  // Without a versus match as run host, the end of the chart changes nothing.
  if (!match) return;
  if (match->IsRankConfirmed()) {
    match->GameEnd();
    return;
  }
  // The new pass enters from the top of the view.
  StartChartOver(BoardHeight());
  match->SetInfoText(kMoreFasterKey);
  ++songClearCount;
}

float PVPGameBoardManager::GetSongProgress() const {
  return songClearCount >= 1 ? 1.f : BoardCore::GetSongProgress();
}

}  // namespace emberglen
