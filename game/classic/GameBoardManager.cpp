#include "game/classic/GameBoardManager.h"

#include <algorithm>
#include <cmath>

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/classic/ClassicTemplates.h"
#include "game/classic/GameLine.h"
#include "game/classic/GameManager.h"
#include "game/classic/Tile.h"
#include "game/classic/TileStart.h"
#include "frame/ObjectGenerator.h"
#include "song/Song.h"
#include "song/SongParser.h"

namespace emberglen {

namespace {

const std::vector<Note> kNoNotes;

// Sound spots a hold tile usually carries; the pool is filled for this many per hold tile.
constexpr int kSoundSpotsPerLongTile = 4;

}  // namespace

void GameBoardManager::Awake() {
  MonoSingleton<GameBoardManager>::Awake();
  board = &transform();
  // Sized past what a screen holds, so laying and recycling tiles never grows them.
  createdTile.reserve(128);
  currentTiles_.reserve(16);
  leftNotes_.reserve(16);
  rightNotes_.reserve(16);
  failMarkers_.reserve(8);
}

float GameBoardManager::offset() const { return board ? board->anchoredPosition.y : 0.f; }

void GameBoardManager::SetOffset(float value) {
  if (board) board->anchoredPosition.y = value;
}

float GameBoardManager::ReferenceWidth() const {
  const engine::CanvasScaler* scaler = gameObject().GetComponentInParent<engine::CanvasScaler>();
  return scaler ? scaler->referenceResolution.x : 1080.f;
}

float GameBoardManager::BoardHeight() const { return board ? board->rect().height : 0.f; }

void GameBoardManager::RefreshCanvasArea() {
  // The UI system sizes root canvases once per frame; a board laid in the scene's first frame must
  // not read the area from before the canvas scaler joined.
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
    engine::Canvas* root = canvas->rootCanvas();
    root->transform().SetRootArea(root->canvasSize());
  }
}

void GameBoardManager::SetBoardData(const Song& song, int lineCount) {
  for (Tile* tile : createdTile) Recycle(tile);
  createdTile.clear();
  for (engine::GameObject* marker : failMarkers_) ObjectGenerator::Instance()->UnActiveObject(marker);
  failMarkers_.clear();

  RefreshCanvasArea();
  song_ = &song;
  createChordIndex = 0;
  boardRestartCount = 0;
  totalLine = lineCount;
  chordList = &song.chordList;

  tileWidth = ReferenceWidth() / static_cast<float>(totalLine);
  tileHeight = tileWidth * tileRatio;
  maxTileRow = BoardHeight() / tileHeight + 1.f;
  SetOffset(0.f);

  GameLine::Instance()->SetLine(lineCount);

  const int n = static_cast<int>(std::floor(maxTileRow)) + 1;
  ObjectGenerator* pool = ObjectGenerator::Instance();
  pool->GenerateInAdvance(tileNormalPrefab, 2 * n);
  pool->GenerateInAdvance(tileLongPrefab, n);
  pool->GenerateInAdvance(tileNormalBigPrefab, n);
  pool->GenerateInAdvance(tileLongBigPrefab, n);
  pool->GenerateInAdvance(tileBonusPrefab, bonusTileCountMax);
  pool->GenerateInAdvance(tilePresentBoxPrefab, 1);
  pool->GenerateInAdvance(ClassicTemplates::kSoundSpot, kSoundSpotsPerLongTile * 2 * n);
  // The start, restart and fail pieces too, so their first return mid-run finds its queue.
  pool->GenerateInAdvance(tileStartPrefab, 2);
  pool->GenerateInAdvance(tileReStartPrefab, 1);
  pool->GenerateInAdvance(tileFailPrefab, 1);

  putTilePosList = SongParser::GetTilePosList(*chordList, totalLine);
  SetPresentBoxRow();

  GenerateStartTile(song);

  while (createChordIndex < static_cast<int>(chordList->size()) &&
         static_cast<float>((*chordList)[static_cast<size_t>(createChordIndex)].startRow) <= maxTileRow) {
    GenerateChord((*chordList)[static_cast<size_t>(createChordIndex)],
                  putTilePosList[static_cast<size_t>(createChordIndex)]);
    ++createChordIndex;
  }
}

void GameBoardManager::ReStartBoard() {
  if (!chordList) return;
  putTilePosList = SongParser::GetTilePosList(*chordList, totalLine);
  SetPresentBoxRow();
  // The new pass enters from the top of the view.
  SetOffset(BoardHeight());
  createChordIndex = 0;
  ++boardRestartCount;
}

void GameBoardManager::MoveBoard() {
  GameManager* game = GameManager::Instance();
  const int chordCount = chordList ? static_cast<int>(chordList->size()) : 0;
  if (game->isPlaying && createdTile.empty() && createChordIndex >= chordCount) {
    if (game->isBonusTime) {
      game->BonusEnd();
    } else {
      game->SongClear();
    }
    return;
  }
  const float dt = engine::Time::deltaTime();
  const float factor = std::clamp(dt * (goalBPM >= 100.f ? 0.5f : 0.666f), 0.f, 1.f);
  currentBPM += (goalBPM - currentBPM) * factor;
  SetOffset(offset() - GetBoardSpeed());
  DeleteOutChord();
  CreateNewChord();
}

float GameBoardManager::GetBoardSpeed() const {
  return engine::Time::deltaTime() * tileHeight * 4.f * (currentBPM / 120.f);
}

void GameBoardManager::SetGoalBPM(float BPM) { goalBPM = BPM; }

float GameBoardManager::GetSongProgress() const {
  if (boardRestartCount >= 1) return 1.f;
  if (!chordList || chordList->empty()) return 1.f;
  return std::min(1.f, static_cast<float>(createChordIndex) / static_cast<float>(chordList->size()));
}

void GameBoardManager::DeleteOutChord() {
  if (createdTile.empty()) return;
  Tile* first = createdTile.front();
  const float y = offset() + first->transform().anchoredPosition.y;
  if (first->isClearTile) {
    if (y < -(tileHeight * static_cast<float>(first->GetTileLength()))) {
      Recycle(first);
      createdTile.erase(createdTile.begin());
    }
  } else if (y < -tileHeight) {
    first->MissTile();
  }
}

void GameBoardManager::CreateNewChord() {
  if (!chordList || createChordIndex >= static_cast<int>(chordList->size())) return;
  const Chord& chord = (*chordList)[static_cast<size_t>(createChordIndex)];
  if (tileHeight * static_cast<float>(chord.startRow + 1) < tileHeight * maxTileRow - offset()) {
    GenerateChord(chord, putTilePosList[static_cast<size_t>(createChordIndex)]);
    ++createChordIndex;
  }
}

void GameBoardManager::SetPresentBoxRow() {
  presentBoxRow = -1;
  if (!song_) return;
  const std::vector<int>& markers = song_->tierUpgradeRowList;
  if (markers.size() < 2) return;
  GameManager* game = GameManager::Instance();
  if (!game->GetCanPresentBoxCreate(game->currentTier < 3 ? 2 : 5)) return;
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

Tile* GameBoardManager::PlaceTile(const std::string& prefab, TileType tileType, const std::vector<Note>& notes, int col,
                                  int row, int length) {
  engine::GameObject* object = ObjectGenerator::Instance()->GenerateObject(prefab, &board->gameObject());
  if (!object) return nullptr;
  Tile* tile = object->GetComponent<Tile>();
  if (!tile) {
    ObjectGenerator::Instance()->UnActiveObject(object);
    return nullptr;
  }
  tile->SetData(notes, col, row, length);
  tile->type = tileType;
  return tile;
}

void GameBoardManager::SetTileTransform(Tile* tile, float tileLength, int col, int row) {
  tile->SetTileSize(tileWidth, tileHeight, tileLength);
  tile->SetTilePosition(tileWidth, tileHeight, col, row);
}

void GameBoardManager::GenerateChord(const Chord& chord, int col) {
  const int row = chord.startRow;
  switch (chord.tileGenerateType) {
    case TileGenerateType::Normal_Double:
      GenerateDoubleNormalTile(chord.noteList, col, row);
      break;
    case TileGenerateType::Long:
      GenerateLongTile(chord.noteList, col, row, chord.length);
      break;
    case TileGenerateType::Long_Double:
      GenerateDoubleLongTile(chord.noteList, col, row, chord.length);
      break;
    case TileGenerateType::Normal_Big:
      GenerateNormalBigTile(chord.noteList, col, row, chord.length);
      break;
    case TileGenerateType::Long_Big:
      GenerateLongBigTile(chord.noteList, col, row, chord.length);
      break;
    default:
      GenerateNormalTile(chord.noteList, col, row);
      break;
  }
  if (row == presentBoxRow) GeneratePresentBoxTile((col + 2) % totalLine, row);
}

void GameBoardManager::DealNotes(const std::vector<Note>& noteList) {
  leftNotes_.clear();
  rightNotes_.clear();
  for (size_t i = 0; i < noteList.size(); ++i) (i % 2 == 0 ? leftNotes_ : rightNotes_).push_back(noteList[i]);
}

namespace {
// Appends the tile and draws it behind the tiles laid before it.
void AddToBoard(std::vector<Tile*>& createdTile, Tile* tile) {
  createdTile.push_back(tile);
  tile->gameObject().SetAsFirstSibling();
}
}  // namespace

void GameBoardManager::GenerateNormalTile(const std::vector<Note>& noteList, int col, int row) {
  Tile* tile = PlaceTile(tileNormalPrefab, TileType::Normal, noteList, col, row, 1);
  if (!tile) return;
  AddToBoard(createdTile, tile);
  SetTileTransform(tile, 1.f, col, row);
}

void GameBoardManager::GenerateDoubleNormalTile(const std::vector<Note>& noteList, int col, int row) {
  DealNotes(noteList);
  GenerateNormalTile(leftNotes_, col, row);
  GenerateNormalTile(rightNotes_, col + 2, row);
}

void GameBoardManager::GenerateLongTile(const std::vector<Note>& noteList, int col, int row, int length) {
  Tile* tile = PlaceTile(tileLongPrefab, TileType::Long, noteList, col, row, length);
  if (!tile) return;
  AddToBoard(createdTile, tile);
  SetTileTransform(tile, static_cast<float>(length), col, row);
}

void GameBoardManager::GenerateDoubleLongTile(const std::vector<Note>& noteList, int col, int row, int length) {
  DealNotes(noteList);
  GenerateLongTile(leftNotes_, col, row, length);
  GenerateLongTile(rightNotes_, col + 2, row, length);
}

void GameBoardManager::GenerateNormalBigTile(const std::vector<Note>& noteList, int col, int row, int length) {
  Tile* tile = PlaceTile(tileNormalBigPrefab, TileType::NormalBig, noteList, col, row, length);
  if (!tile) return;
  AddToBoard(createdTile, tile);
  SetTileTransform(tile, static_cast<float>(length), col, row);
}

void GameBoardManager::GenerateLongBigTile(const std::vector<Note>& noteList, int col, int row, int length) {
  Tile* tile = PlaceTile(tileLongBigPrefab, TileType::LongBig, noteList, col, row, length);
  if (!tile) return;
  AddToBoard(createdTile, tile);
  SetTileTransform(tile, static_cast<float>(length), col, row);
}

void GameBoardManager::GeneratePresentBoxTile(int col, int row) {
  Tile* tile = PlaceTile(tilePresentBoxPrefab, TileType::PresentBox, kNoNotes, col, row, 1);
  if (!tile) return;
  AddToBoard(createdTile, tile);
  SetTileTransform(tile, 1.f, col, row);
}

void GameBoardManager::GenerateStartTile(const Song& song) {
  PlayerDataManager* player = PlayerDataManager::Instance();
  const bool onlyStar = player->GetIsFirstPlay() && player->GetSesseionPlayCount() == 0;
  int laid = 0;
  for (const auto& [modeType, mode] : song.modeList) {
    if (mode.line != totalLine) continue;
    if (modeType == ModeType::Crown && onlyStar) continue;
    const int col = 2 * laid;
    Tile* tile = PlaceTile(tileStartPrefab, TileType::Start, kNoNotes, col, 1, 1);
    if (!tile) return;
    if (auto* start = dynamic_cast<TileStart*>(tile)) start->SetStartData(mode);
    SetTileTransform(tile, 1.f, col, 1);
    tile->gameObject().SetAsFirstSibling();
    createdTile.push_back(tile);
    ++laid;
  }
}

void GameBoardManager::GenerateBonusTiles() {
  const int firstRow = static_cast<int>(std::floor(maxTileRow - static_cast<float>(static_cast<int>(offset() / tileHeight))));
  GameManager* game = GameManager::Instance();
  bool allowBox = game->GetCanPresentBoxCreate(game->currentTier);
  const int count = game->IsPlayedTier(game->currentTier) ? bonusTileCountMin : bonusTileCountMax;
  int laid = 0;
  int row = firstRow;
  while (laid < count) {
    for (int col = 0; col < totalLine; ++col) {
      const int r = engine::Random::Range(0, 10);
      if (laid >= count || r == 9) {
        if (allowBox) GeneratePresentBoxTile(col, row);
        allowBox = false;
      } else {
        Tile* tile = PlaceTile(tileBonusPrefab, TileType::Bonus, kNoNotes, col, row, 1);
        if (!tile) return;
        AddToBoard(createdTile, tile);
        SetTileTransform(tile, 1.f, col, row);
        ++laid;
      }
    }
    ++row;
  }
  if (allowBox) GeneratePresentBoxTile(engine::Random::Range(0, totalLine), row);
}

void GameBoardManager::GenerateReStartTile() {
  const int row = GetCurrentRow() - 2;
  const int col = engine::Random::Range(0, totalLine);
  Tile* tile = PlaceTile(tileReStartPrefab, TileType::ReStart, kNoNotes, col, row, 1);
  if (!tile) return;
  createdTile.insert(createdTile.begin(), tile);
  SetTileTransform(tile, 1.f, col, row);
}

int GameBoardManager::GetCurrentRow() const { return createdTile.empty() ? -1 : createdTile.front()->row; }

float GameBoardManager::GetTileHeight() const { return tileHeight; }

float GameBoardManager::GetRowStartViewPortPos(int line) const {
  if (!board || totalLine <= 0) return 0.f;
  const engine::Rect r = board->rect();
  if (r.height <= 0.f) return 0.f;
  return (r.width / static_cast<float>(totalLine) * tileRatio * static_cast<float>(line)) / r.height;
}

bool GameBoardManager::IsCurrentTile(const Tile* tile) const {
  for (const Tile* other : createdTile) {
    if (other == tile) break;
    if (!other->IsIgnorableTile() && !other->isClearTile && other->row < tile->row) return false;
  }
  return true;
}

const std::vector<Tile*>& GameBoardManager::GetCurrentTiles() {
  currentTiles_.clear();
  bool found = false;
  int lowest = 0;
  for (const Tile* tile : createdTile) {
    if (tile->isClearTile) continue;
    if (!found || tile->row < lowest) lowest = tile->row;
    found = true;
  }
  if (!found) return currentTiles_;
  for (Tile* tile : createdTile) {
    if (!tile->isClearTile && tile->row == lowest) currentTiles_.push_back(tile);
  }
  return currentTiles_;
}

bool GameBoardManager::isNotClearedTileInSameRow(const Tile* tile) const {
  for (const Tile* other : createdTile) {
    if (other->row > tile->row) break;
    if (other != tile && other->row == tile->row && !other->isClearTile) return true;
  }
  return false;
}

void GameBoardManager::DeleteOtherSameTypeTile_SameRow(const Tile* tile) {
  std::erase_if(createdTile, [&](Tile* other) {
    if (other == tile || other->type != tile->type || other->row != tile->row) return false;
    Recycle(other);
    return true;
  });
}

void GameBoardManager::RemoveClearedTile() {
  std::erase_if(createdTile, [&](Tile* tile) {
    if (!tile->isClearTile) return false;
    Recycle(tile);
    return true;
  });
}

void GameBoardManager::Recycle(Tile* tile) { ObjectGenerator::Instance()->UnActiveObject(&tile->gameObject()); }

engine::Vector2 GameBoardManager::ScreenToBoard(engine::Vector2 screenPosition) const {
  const engine::Canvas* canvas = gamescaler ? gamescaler : gameObject().GetComponentInParent<engine::Canvas>();
  const engine::Vector2 canvasPoint = canvas ? canvas->ScreenToCanvas(screenPosition) : screenPosition;
  // Relative to the board's bottom-left edge as it stands at offset 0.
  const engine::Vector2 local = board->WorldToLocal(canvasPoint);
  const engine::Rect r = board->rect();
  return {local.x - r.x, local.y - r.y + offset()};
}

Tile* GameBoardManager::GetTouchTIle(engine::Vector2 touchPos) const {
  const int col = static_cast<int>(touchPos.x / tileWidth);
  const int row = static_cast<int>((touchPos.y - offset()) / tileHeight);
  for (Tile* tile : createdTile) {
    if (tile->col == col && tile->row == row) return tile;
  }
  return nullptr;
}

bool GameBoardManager::IsTouchGameOver(const int touchBlockPos[2]) const {
  const int cellRow = touchBlockPos[1];
  for (const Tile* tile : createdTile) {
    if (tile->row > cellRow) break;
    if (tile->isClearTile) continue;
    if (tile->row <= cellRow && cellRow < tile->row + tile->GetTileLength() && tile->IsSameRowTouchGameOver()) return true;
  }
  return false;
}

void GameBoardManager::TouchOtherSpace() {
  GameManager* game = GameManager::Instance();
  if (!game->isPlaying || tileWidth <= 0.f || tileHeight <= 0.f) return;
  engine::Vector2 position{};
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.phase == engine::Touch::Phase::Ended) continue;
    const engine::Vector2 candidate = ScreenToBoard(touch.position);
    if (!GetTouchTIle(candidate)) {
      position = candidate;
      break;
    }
  }
  const int cell[2] = {static_cast<int>(position.x / tileWidth), static_cast<int>((position.y - offset()) / tileHeight)};
  if (!IsTouchGameOver(cell)) return;
  if (engine::GameObject* marker = ObjectGenerator::Instance()->GenerateObject(tileFailPrefab, &board->gameObject())) {
    engine::RectTransform& t = marker->transform();
    t.anchorMin = t.anchorMax = {0.f, 0.f};
    t.pivot = {0.f, 0.f};
    t.sizeDelta = {tileWidth, tileHeight};
    t.anchoredPosition = {tileWidth * static_cast<float>(cell[0]), tileHeight * static_cast<float>(cell[1])};
    failMarkers_.push_back(marker);
  }
  game->GameOver(cell[1]);
}

engine::Coroutine GameBoardManager::MoveBoardToRow(int row, float OffsetY, bool playAnimation) {
  const float goal = OffsetY - tileHeight * static_cast<float>(row);
  if (!playAnimation) {
    SetOffset(goal);
    co_return;
  }
  while (offset() < goal) {
    SetOffset(std::min(goal, offset() + engine::Time::deltaTime() * kBoardSlideSpeed));
    if (offset() >= goal) break;
    co_await engine::NextFrame{};
  }
}

}  // namespace emberglen
