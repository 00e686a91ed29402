/*
 * Adapts the shared board to an endless run: it names this mode's tile templates, passes the end
 * of a chart to the run's manager and lays the next song above the current view. It also turns the
 * oldest tile's row into song progress and a row to resume from.
 */
#include "game/speed/SpeedChallengeGameBoardManager.h"

#include <algorithm>

#include "game/speed/SpeedChallengeGameManager.h"
#include "game/speed/SpeedChallengeTemplates.h"
#include "song/Song.h"

namespace emberglen {

void SpeedChallengeGameBoardManager::Awake() {
  MonoSingleton::Awake();
  tileStartPrefab = SpeedChallengeTemplates::kTileStart;
  tileReStartPrefab = SpeedChallengeTemplates::kTileReStart;
  tileNormalPrefab = SpeedChallengeTemplates::kTileNormal;
  tileLongPrefab = SpeedChallengeTemplates::kTileLong;
  tileNormalBigPrefab = SpeedChallengeTemplates::kTileNormalBig;
  tileLongBigPrefab = SpeedChallengeTemplates::kTileLongBig;
}

void SpeedChallengeGameBoardManager::OnChartEnd() {
  if (auto* run = dynamic_cast<SpeedChallengeGameManager*>(runHost())) run->ClearSong();
}

void SpeedChallengeGameBoardManager::ChangeSong(const Song& song) {
  SetSong(song);
  StartChartOver(2.f * BoardHeight());
}

float SpeedChallengeGameBoardManager::GetSongPercentage() const {
  if (!chordList || chordList->empty() || createdTile.empty()) return 0.f;
  const int lastRow = chordList->back().startRow;
  if (lastRow <= 0) return 0.f;
  // The casts keep the fraction: row 90 with the last chord at row 120 gives 0.75, where whole
  // numbers would give 0.
  return std::clamp(static_cast<float>(GetCurrentRow()) / static_cast<float>(lastRow), 0.f, 1.f);
}

int SpeedChallengeGameBoardManager::ResumeRow() const {
  if (!createdTile.empty()) return GetCurrentRow();
  if (chordList && createChordIndex < static_cast<int>(chordList->size())) {
    return (*chordList)[static_cast<size_t>(createChordIndex)].startRow;
  }
  // With no tiles and no chords left, 3 makes SetGameRestart's row - 3 come to 0.
  return 3;
}

}  // namespace emberglen
