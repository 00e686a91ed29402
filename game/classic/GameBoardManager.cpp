/*
 * Adds the start tiles, bonus tiles and present boxes of the classic run to the shared scrolling
 * board. The hooks reach the run through game(), which gives nullptr when another mode hosts the
 * board, and the steps that need the run then do nothing. A row for the present box is drawn for
 * each pass of the chart and kept in presentBoxRow until a chord on that row is laid. The run's
 * isBonusTime decides whether a chart end opens bonus time or closes it.
 */
#include "game/classic/GameBoardManager.h"

#include <cmath>

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "frame/ObjectGenerator.h"
#include "game/classic/GameManager.h"
#include "game/classic/TileStart.h"
#include "song/Song.h"

namespace emberglen {

GameManager* GameBoardManager::game() const { return GameManager::Of(runHost()); }

void GameBoardManager::WarmPools(int n) {
  BoardCore::WarmPools(n);
  ObjectGenerator* pool = ObjectGenerator::Instance();
  pool->GenerateInAdvance(tileBonusPrefab, bonusTileCountMax);
  pool->GenerateInAdvance(tilePresentBoxPrefab, 1);
}

void GameBoardManager::PrepareChart() { SetPresentBoxRow(); }

void GameBoardManager::ReStartBoard() {
  if (!chordList) return;
  // The new pass enters from the top of the view.
  StartChartOver(BoardHeight());
  SetPresentBoxRow();
  ++boardRestartCount;
}

void GameBoardManager::OnChartEnd() {
  GameManager* run = game();
  if (!run) return;
  if (run->isBonusTime) {
    run->BonusEnd();
  } else {
    run->SongClear();
  }
}

// Relies on chordList being in row order, since the loop stops at the first chord past the last
// marker. With fewer than two markers, a lost roll or no single-tile chord in the stretch, the row
// stays -1.
void GameBoardManager::SetPresentBoxRow() {
  presentBoxRow = -1;
  GameManager* run = game();
  if (!song() || !run) return;
  const std::vector<int>& markers = song()->tierUpgradeRowList;
  if (markers.size() < 2) return;
  // Init zeroes currentTier, so a fresh run rolls with tier 2; a pass restarted at tier 3 or above
  // rolls with tier 5.
  if (!run->GetCanPresentBoxCreate(run->currentTier < 3 ? 2 : 5)) return;
  const int low = markers[markers.size() - 2];
  const int high = markers[markers.size() - 1];
  boxRows_.clear();
  for (const Chord& chord : *chordList) {
    if (chord.startRow > high) break;
    const bool single = chord.tileGenerateType == TileGenerateType::Normal || chord.tileGenerateType == TileGenerateType::Long;
    if (single && chord.startRow >= low) boxRows_.push_back(chord.startRow);
  }
  if (!boxRows_.empty()) presentBoxRow = boxRows_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(boxRows_.size())))];
}

void GameBoardManager::OnChordLaid(const Chord& chord, int col) {
  // Two lanes over, wrapped: on four lanes a chord in lane 3 puts the box in lane 1.
  if (chord.startRow == presentBoxRow) GeneratePresentBoxTile((col + 2) % totalLine, chord.startRow);
}

void GameBoardManager::GeneratePresentBoxTile(int col, int row) {
  if (BoardTile* tile = PlaceTile(tilePresentBoxPrefab, TileType::PresentBox, kNoNotes, col, row, 1)) AddToBoard(tile, 1.f);
}

void GameBoardManager::GenerateStartTile(const Song& song) {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const bool onlyStar = player->GetIsFirstPlay() && player->GetSesseionPlayCount() == 0;
  int laid = 0;
  for (const auto& [modeType, mode] : song.modeList) {
    if (mode.line != totalLine) continue;
    if (modeType == ModeType::Crown && onlyStar) continue;
    // Counts laid tiles rather than modes, so a skipped mode leaves no gap: the tiles go to lanes
    // 0, 2 and so on.
    const int col = 2 * laid;
    BoardTile* tile = PlaceTile(tileStartPrefab, TileType::Start, kNoNotes, col, 1, 1);
    if (!tile) return;
    if (auto* start = dynamic_cast<TileStart*>(tile)) start->SetStartData(mode);
    AddToBoard(tile, 1.f);
    ++laid;
  }
}

void GameBoardManager::GenerateBonusTiles() {
  GameManager* run = game();
  if (!run) return;
  const int firstRow = static_cast<int>(std::floor(maxTileRow - static_cast<float>(static_cast<int>(offset() / tileHeight))));
  // Each call rolls the dice again, so the answer is taken once and kept for the whole bonus time.
  bool allowBox = run->GetCanPresentBoxCreate(run->currentTier);
  const int count = run->IsPlayedTier(run->currentTier) ? bonusTileCountMin : bonusTileCountMax;
  int laid = 0;
  int row = firstRow;
  while (laid < count) {
    for (int col = 0; col < totalLine; ++col) {
      const int r = engine::Random::Range(0, 10);
      // A 9 out of 0 to 9 leaves the lane empty, as does every lane after the last bonus tile. The
      // first empty lane takes the box, if one is allowed.
      if (laid >= count || r == 9) {
        if (allowBox) GeneratePresentBoxTile(col, row);
        allowBox = false;
      } else {
        BoardTile* tile = PlaceTile(tileBonusPrefab, TileType::Bonus, kNoNotes, col, row, 1);
        if (!tile) return;
        AddToBoard(tile, 1.f);
        ++laid;
      }
    }
    ++row;
  }
  // Reached with the box still due only when the tiles filled their rows without a gap, as eight
  // tiles on four lanes can.
  if (allowBox) GeneratePresentBoxTile(engine::Random::Range(0, totalLine), row);
}

}  // namespace emberglen
