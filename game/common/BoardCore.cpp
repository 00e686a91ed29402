/*
 * Keeps a moving window of pooled tiles over a chart of chords. SetBoardData sizes the grid, draws
 * the columns and lays the start tile and the first rows; MoveBoard then eases the tempo, lowers
 * the offset, recycles or misses the lowest tile and lays the next chord. createChordIndex is the
 * shared cursor into chordList and putTilePosList. Several tile queries scan createdTile from the
 * front and stop early, so that list has to stay ordered by row.
 */
#include "game/common/BoardCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameRequests.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/ObjectGenerator.h"
#include "game/common/BoardRunHost.h"
#include "game/common/BoardTile.h"
#include "game/common/GameLine.h"
#include "game/common/LaneKeyLabels.h"
#include "song/Song.h"
#include "song/SongParser.h"

namespace emberglen {

namespace {

// Sound spots a hold tile usually carries; the pool is filled for this many per hold tile.
constexpr int kSoundSpotsPerLongTile = 4;

}  // namespace

const std::vector<Note> BoardCore::kNoNotes;

BoardCore* BoardCore::Current() { return dynamic_cast<BoardCore*>(RunTempo::Current()); }

void BoardCore::Awake() {
  board = &transform();
  // Sized past what a screen holds, so laying and recycling tiles never grows them.
  createdTile.reserve(128);
  currentTiles_.reserve(16);
  leftNotes_.reserve(16);
  rightNotes_.reserve(16);
  failMarkers_.reserve(8);
}

bool BoardCore::IsPlaying() const { return runHost_ && runHost_->IsPlaying(); }

// Without a host the eased tempo is reported as it is. With a host that is not playing the result
// is 0, while currentBPM keeps its value for when the run goes on.
float BoardCore::CurrentBPM() const { return runHost_ && !runHost_->IsPlaying() ? 0.f : currentBPM; }

float BoardCore::offset() const { return board ? board->anchoredPosition.y : 0.f; }

void BoardCore::SetOffset(float value) {
  if (board) board->anchoredPosition.y = value;
}

float BoardCore::ReferenceWidth() const {
  const engine::CanvasScaler* scaler = gameObject().GetComponentInParent<engine::CanvasScaler>();
  return scaler ? scaler->referenceResolution.x : 1080.f;
}

float BoardCore::BoardHeight() const { return board ? board->rect().height : 0.f; }

void BoardCore::RefreshCanvasArea() {
  // The UI system sizes root canvases once per frame; a board laid in the scene's first frame must
  // not read the area from before the canvas scaler joined.
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
    engine::Canvas* root = canvas->rootCanvas();
    root->transform().SetRootArea(root->canvasSize());
  }
}

void BoardCore::SetBoardData(const Song& song, int lineCount) {
  for (BoardTile* tile : createdTile) Recycle(tile);
  createdTile.clear();
  for (engine::GameObject* marker : failMarkers_) ObjectGenerator::Instance()->UnActiveObject(marker);
  failMarkers_.clear();

  RefreshCanvasArea();
  SetSong(song);
  createChordIndex = 0;
  boardRestartCount = 0;
  totalLine = lineCount;

  // With a reference width of 1080 and 4 lines, a tile is 270 wide and about 476.7 high. A board
  // 1920 high then has a maxTileRow of about 5.03, so the loop below lays the chords that start in
  // rows up to 5.
  tileWidth = ReferenceWidth() / static_cast<float>(totalLine);
  tileHeight = tileWidth * tileRatio;
  maxTileRow = BoardHeight() / tileHeight + 1.f;
  SetOffset(0.f);

  GameLine::Instance()->SetLine(lineCount);
  WarmPools(static_cast<int>(std::floor(maxTileRow)) + 1);

  // Columns are drawn before any chord is laid, because GenerateChord gets its column from
  // putTilePosList at the chord's own index.
  SongParser::GetTilePosList(*chordList, totalLine, putTilePosList, tilePosWorkspace_);
  PrepareChart();
  GenerateStartTile(song);

  while (createChordIndex < static_cast<int>(chordList->size()) &&
         static_cast<float>((*chordList)[static_cast<size_t>(createChordIndex)].startRow) <= maxTileRow) {
    GenerateChord((*chordList)[static_cast<size_t>(createChordIndex)],
                  putTilePosList[static_cast<size_t>(createChordIndex)]);
    ++createChordIndex;
  }
  if (laneKeyLabels) laneKeyLabels->RunLaid();
}

void BoardCore::WarmPools(int n) {
  WarmPlayPools(n);
  // The start and restart pieces too, so their first return mid-run finds its queue.
  ObjectGenerator* pool = ObjectGenerator::Instance();
  pool->GenerateInAdvance(tileStartPrefab, 2);
  pool->GenerateInAdvance(tileReStartPrefab, 1);
}

// For n = 6 this asks for 12 normal tiles, 6 of each other play tile and 4 × 2 × 6 = 48 sound
// spots.
void BoardCore::WarmPlayPools(int n) {
  ObjectGenerator* pool = ObjectGenerator::Instance();
  pool->GenerateInAdvance(tileNormalPrefab, 2 * n);
  pool->GenerateInAdvance(tileLongPrefab, n);
  pool->GenerateInAdvance(tileNormalBigPrefab, n);
  pool->GenerateInAdvance(tileLongBigPrefab, n);
  pool->GenerateInAdvance(soundSpotPrefab, kSoundSpotsPerLongTile * 2 * n);
  pool->GenerateInAdvance(tileFailPrefab, 1);
}

void BoardCore::SetSong(const Song& song) {
  song_ = &song;
  chordList = &song.chordList;
}

// Neither empties createdTile nor raises boardRestartCount; both are left to the caller.
void BoardCore::StartChartOver(float offsetY) {
  if (!chordList) return;
  SongParser::GetTilePosList(*chordList, totalLine, putTilePosList, tilePosWorkspace_);
  SetOffset(offsetY);
  createChordIndex = 0;
}

void BoardCore::MoveBoard() {
  // A moving board needs every frame, also those in which no tile moves a whole pixel.
  engine::FrameRequests::KeepAwake();
  const int chordCount = chordList ? static_cast<int>(chordList->size()) : 0;
  // The chart has ended only when every chord is laid and every tile is gone. Returning here keeps
  // the board from scrolling on in that frame.
  if (IsPlaying() && createdTile.empty() && createChordIndex >= chordCount) {
    OnChartEnd();
    return;
  }
  const float dt = engine::Time::deltaTime();
  // The share of the gap to the goal that this frame closes. With a goal of 120 and a frame of
  // 0.02 s it is 0.01, so a tempo of 100 becomes 100.2. The clamp keeps a very long frame from
  // overshooting the goal.
  const float factor = std::clamp(dt * (goalBPM >= 100.f ? 0.5f : 0.666f), 0.f, 1.f);
  currentBPM += (goalBPM - currentBPM) * factor;
  SetOffset(offset() - GetBoardSpeed());
  DeleteOutChord();
  // The view can change height mid-run (a resized window): tiles are laid ahead to its top as it is.
  if (tileHeight > 0.f) maxTileRow = BoardHeight() / tileHeight + 1.f;
  CreateNewChord();
}

// At 120 BPM the board falls four rows a second, at 60 BPM two. It reads currentBPM itself, so a
// run held by its host does not make this 0.
float BoardCore::GetBoardSpeed() const {
  return engine::Time::deltaTime() * tileHeight * 4.f * (currentBPM / 120.f);
}

void BoardCore::SetGoalBPM(float BPM) { goalBPM = BPM; }

// Measures chords laid, not chords played: 50 of 200 laid gives 0.25. Once the restart count
// reaches 1 it stays at 1.
float BoardCore::GetSongProgress() const {
  if (boardRestartCount >= 1) return 1.f;
  if (!chordList || chordList->empty()) return 1.f;
  return std::min(1.f, static_cast<float>(createChordIndex) / static_cast<float>(chordList->size()));
}

// Looks only at the first tile, so at most one is recycled per call. A cleared tile of length 3
// goes once its position is more than 3 tile heights below 0; an uncleared one is told it was
// missed after 1 and is not removed here.
void BoardCore::DeleteOutChord() {
  if (createdTile.empty()) return;
  BoardTile* first = createdTile.front();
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

void BoardCore::CreateNewChord() {
  if (!chordList || createChordIndex >= static_cast<int>(chordList->size())) return;
  const Chord& chord = (*chordList)[static_cast<size_t>(createChordIndex)];
  // In rows, a chord is laid once startRow is less than the view's height plus the distance
  // scrolled. With 4.03 rows in view, row 6 is laid after about 1.97 rows of scrolling. Each call
  // lays one chord at most.
  if (tileHeight * static_cast<float>(chord.startRow + 1) < tileHeight * maxTileRow - offset()) {
    GenerateChord(chord, putTilePosList[static_cast<size_t>(createChordIndex)]);
    ++createChordIndex;
  }
}

BoardTile* BoardCore::PlaceTile(const std::string& prefab, TileType tileType, const std::vector<Note>& notes, int col,
                                int row, int length) {
  engine::GameObject* object = ObjectGenerator::Instance()->GenerateObject(prefab, &board->gameObject());
  if (!object) return nullptr;
  BoardTile* tile = object->GetComponent<BoardTile>();
  if (!tile) {
    ObjectGenerator::Instance()->UnActiveObject(object);
    return nullptr;
  }
  tile->Lay(*this, runHost_);
  tile->SetData(notes, col, row, length);
  tile->type = tileType;
  return tile;
}

void BoardCore::AddToBoard(BoardTile* tile, float tileLength) {
  createdTile.push_back(tile);
  tile->gameObject().SetAsFirstSibling();
  SetTileTransform(tile, tileLength, tile->col, tile->row);
}

void BoardCore::SetTileTransform(BoardTile* tile, float tileLength, int col, int row) {
  tile->SetTileSize(tileWidth, tileHeight, tileLength);
  tile->SetTilePosition(tileWidth, tileHeight, col, row);
}

void BoardCore::GenerateChord(const Chord& chord, int col) {
  const int row = chord.startRow;
  switch (chord.tileGenerateType) {
    case TileGenerateType::Normal_Double:
      GeneratePair(tileNormalPrefab, TileType::Normal, chord.noteList, col, row, 1);
      break;
    case TileGenerateType::Long:
      GenerateTile(tileLongPrefab, TileType::Long, chord.noteList, col, row, chord.length);
      break;
    case TileGenerateType::Long_Double:
      GeneratePair(tileLongPrefab, TileType::Long, chord.noteList, col, row, chord.length);
      break;
    case TileGenerateType::Normal_Big:
      GenerateTile(tileNormalBigPrefab, TileType::NormalBig, chord.noteList, col, row, chord.length);
      break;
    case TileGenerateType::Long_Big:
      GenerateTile(tileLongBigPrefab, TileType::LongBig, chord.noteList, col, row, chord.length);
      break;
    // Types without a case of their own become one normal tile of length 1, whatever chord.length
    // holds.
    default:
      GenerateTile(tileNormalPrefab, TileType::Normal, chord.noteList, col, row, 1);
      break;
  }
  OnChordLaid(chord, col);
}

void BoardCore::OnChordLaid(const Chord&, int) {}

void BoardCore::GenerateTile(const std::string& prefab, TileType tileType, const std::vector<Note>& noteList, int col,
                             int row, int length) {
  if (BoardTile* tile = PlaceTile(prefab, tileType, noteList, col, row, length)) {
    AddToBoard(tile, static_cast<float>(length));
  }
}

// The second tile stands two columns to the right, so col has to leave room for it: 0 or 1 on a
// board of four lines.
void BoardCore::GeneratePair(const std::string& prefab, TileType tileType, const std::vector<Note>& noteList, int col,
                             int row, int length) {
  DealNotes(noteList);
  GenerateTile(prefab, tileType, leftNotes_, col, row, length);
  GenerateTile(prefab, tileType, rightNotes_, col + 2, row, length);
}

// Three notes give the left tile the first and third and the right tile the second; a single note
// leaves the right tile with none.
void BoardCore::DealNotes(const std::vector<Note>& noteList) {
  leftNotes_.clear();
  rightNotes_.clear();
  for (size_t i = 0; i < noteList.size(); ++i) (i % 2 == 0 ? leftNotes_ : rightNotes_).push_back(noteList[i]);
}

void BoardCore::GenerateStartTile(const Song&) {
  if (BoardTile* tile = PlaceTile(tileStartPrefab, TileType::Start, kNoNotes, 1, 1, 1)) AddToBoard(tile, 1.f);
}

void BoardCore::GenerateReStartTile() {
  const int row = ResumeRow() - 2;
  const int col = engine::Random::Range(0, totalLine);
  BoardTile* tile = PlaceTile(tileReStartPrefab, TileType::ReStart, kNoNotes, col, row, 1);
  if (!tile) return;
  // Inserted at the front instead of appended, because its row is two below the resume row (12
  // gives 10) and the scans expect the lowest tile first.
  createdTile.insert(createdTile.begin(), tile);
  SetTileTransform(tile, 1.f, col, row);
}

int BoardCore::GetCurrentRow() const { return createdTile.empty() ? -1 : createdTile.front()->row; }

float BoardCore::GetTileHeight() const { return tileHeight; }

// The height of `line` rows as a fraction of the board's height: on a 1080 by 1920 board with 4
// lines, 2 rows give about 0.497.
float BoardCore::GetRowStartViewPortPos(int line) const {
  if (!board || totalLine <= 0) return 0.f;
  const engine::Rect r = board->rect();
  if (r.height <= 0.f) return 0.f;
  return (r.width / static_cast<float>(totalLine) * tileRatio * static_cast<float>(line)) / r.height;
}

// Only an uncleared, non-ignorable tile in a lower row blocks, so both tiles of a pair are current
// together and a present box holds up nothing.
bool BoardCore::IsCurrentTile(const BoardTile* tile) const {
  for (const BoardTile* other : createdTile) {
    if (other == tile) break;
    if (!other->IsIgnorableTile() && !other->isClearTile && other->row < tile->row) return false;
  }
  return true;
}

// The first pass finds the lowest uncleared row, the second collects its tiles. Ignorable tiles
// count here, unlike in IsCurrentTile, and the next call overwrites the result.
const std::vector<BoardTile*>& BoardCore::GetCurrentTiles() {
  currentTiles_.clear();
  bool found = false;
  int lowest = 0;
  for (const BoardTile* tile : createdTile) {
    if (tile->isClearTile) continue;
    if (!found || tile->row < lowest) lowest = tile->row;
    found = true;
  }
  if (!found) return currentTiles_;
  for (BoardTile* tile : createdTile) {
    if (!tile->isClearTile && tile->row == lowest) currentTiles_.push_back(tile);
  }
  return currentTiles_;
}

bool BoardCore::isNotClearedTileInSameRow(const BoardTile* tile) const {
  for (const BoardTile* other : createdTile) {
    if (other->row > tile->row) break;
    if (other != tile && other->row == tile->row && !other->isClearTile) return true;
  }
  return false;
}

void BoardCore::DeleteOtherSameTypeTile_SameRow(const BoardTile* tile) {
  // The predicate also recycles the tile. std::erase_if runs it exactly once per element, so no
  // entry is recycled twice, and the tiles that remain keep their order.
  std::erase_if(createdTile, [&](BoardTile* other) {
    if (other == tile || other->type != tile->type || other->row != tile->row) return false;
    Recycle(other);
    return true;
  });
}

void BoardCore::RemoveClearedTile() {
  std::erase_if(createdTile, [&](BoardTile* tile) {
    if (!tile->isClearTile) return false;
    Recycle(tile);
    return true;
  });
}

void BoardCore::Recycle(BoardTile* tile) { ObjectGenerator::Instance()->UnActiveObject(&tile->gameObject()); }

engine::Vector2 BoardCore::ScreenToBoard(engine::Vector2 screenPosition) const {
  const engine::Canvas* canvas = gamescaler ? gamescaler : gameObject().GetComponentInParent<engine::Canvas>();
  const engine::Vector2 canvasPoint = canvas ? canvas->ScreenToCanvas(screenPosition) : screenPosition;
  // Relative to the board's bottom-left edge as it stands at offset 0.
  const engine::Vector2 local = board->WorldToLocal(canvasPoint);
  const engine::Rect r = board->rect();
  // Adding the offset takes the scroll out, and GetTouchTIle puts it back. At an offset of -1000,
  // a point 1300 above the board's lower edge is returned as 300.
  return {local.x - r.x, local.y - r.y + offset()};
}

BoardTile* BoardCore::GetTouchTIle(engine::Vector2 touchPos) const {
  const int col = static_cast<int>(touchPos.x / tileWidth);
  const int row = static_cast<int>((touchPos.y - offset()) / tileHeight);
  for (BoardTile* tile : createdTile) {
    if (tile->col == col && tile->row == row) return tile;
  }
  return nullptr;
}

// The column plays no part. A tile of length 3 at row 5 covers rows 5 to 7, so a touch in row 7
// counts against it and one in row 8 does not. Tiles that are cleared or whose
// IsSameRowTouchGameOver is false are passed over.
bool BoardCore::IsTouchGameOver(const int touchBlockPos[2]) const {
  const int cellRow = touchBlockPos[1];
  for (const BoardTile* tile : createdTile) {
    if (tile->row > cellRow) break;
    if (tile->isClearTile) continue;
    if (tile->row <= cellRow && cellRow < tile->row + tile->GetTileLength() && tile->IsSameRowTouchGameOver()) return true;
  }
  return false;
}

void BoardCore::TouchOtherSpace() {
  // IsPlaying also ensures that runHost_ is set for the GameOver call below, and the size tests
  // guard the divisions.
  if (!IsPlaying() || tileWidth <= 0.f || tileHeight <= 0.f) return;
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
  PlaceFailMarker(cell[0], cell[1], 1, 1);
  runHost_->GameOver(cell[1]);
}

void BoardCore::MarkMissedTile(const BoardTile& tile) {
  PlaceFailMarker(tile.col, tile.row, tile.Columns(), tile.GetTileLength());
}

// A marker is not a tile and stays out of createdTile; failMarkers_ keeps it until the next
// SetBoardData returns it to the pool.
void BoardCore::PlaceFailMarker(int col, int row, int columns, int rows) {
  engine::GameObject* marker = ObjectGenerator::Instance()->GenerateObject(tileFailPrefab, &board->gameObject());
  if (!marker) return;
  engine::RectTransform& t = marker->transform();
  t.anchorMin = t.anchorMax = {0.f, 0.f};
  t.pivot = {0.f, 0.f};
  t.sizeDelta = {tileWidth * static_cast<float>(columns), tileHeight * static_cast<float>(rows)};
  t.anchoredPosition = {tileWidth * static_cast<float>(col), tileHeight * static_cast<float>(row)};
  failMarkers_.push_back(marker);
}

// Row 10 with an OffsetY of 800 and tiles 400 high gives a goal of -3200. The animated slide only
// raises the offset, so a board already at or above the goal stays where it is.
engine::Coroutine BoardCore::MoveBoardToRow(int row, float OffsetY, bool playAnimation) {
  const float goal = OffsetY - tileHeight * static_cast<float>(row);
  if (!playAnimation) {
    SetOffset(goal);
    co_return;
  }
  while (offset() < goal) {
    // A frame of 0.02 s slides the board 60 units; the minimum makes the last step land exactly on
    // the goal.
    SetOffset(std::min(goal, offset() + engine::Time::deltaTime() * kBoardSlideSpeed));
    if (offset() >= goal) break;
    co_await engine::NextFrame{};
  }
}

}  // namespace emberglen
