#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/MonoSingleton.h"
#include "game/classic/TileType.h"
#include "song/Chord.h"
#include "song/Note.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace emberglen {

class Song;
class Tile;

// The scrolling board of the classic run. Its own transform is the board: a rectangle whose
// anchored y is the scroll offset (0 at set-up, falling as it scrolls). A tile at column c and row r
// has its bottom-left corner at (c × tileWidth, r × tileHeight) inside it.
class GameBoardManager : public engine::MonoSingleton<GameBoardManager> {
 public:
  static constexpr float tileRatio = 1.76551f;

  engine::RectTransform* board = nullptr;
  // The song's chords (the song's own list).
  const std::vector<Chord>* chordList = nullptr;
  std::vector<int> putTilePosList;
  int presentBoxRow = -1;
  float goalBPM = 0.f;
  float currentBPM = 0.f;
  int totalLine = 4;
  float tileWidth = 0.f;
  float tileHeight = 0.f;
  float maxTileRow = 6.f;
  // Every tile on the board, lowest first.
  std::vector<Tile*> createdTile;
  int bonusTileCountMax = 9;
  int bonusTileCountMin = 3;
  int createChordIndex = 0;
  int boardRestartCount = 0;

  std::string tileStartPrefab = "TileStart";
  std::string tileReStartPrefab = "TileReStart";
  std::string tileFailPrefab = "TileFail";
  std::string tileBonusPrefab = "TileBonus";
  std::string tilePresentBoxPrefab = "TilePresentBox";
  std::string tileNormalPrefab = "TileNormal";
  std::string tileLongPrefab = "TileLong";
  std::string tileNormalBigPrefab = "TileNormalBig";
  std::string tileLongBigPrefab = "TileLongBig";

  // Converts screen positions to canvas positions; the board's own canvas when unset.
  engine::Canvas* gamescaler = nullptr;

  // Lays a new board for a new run. The song must outlive the board's use of it.
  void SetBoardData(const Song& song, int lineCount);
  // Starts the chart over inside the same run.
  void ReStartBoard();
  // One frame of scrolling, creating ahead and recycling or missing below.
  void MoveBoard();
  // The distance the board moves in this frame.
  float GetBoardSpeed() const;
  void SetGoalBPM(float BPM);
  float GetSongProgress() const;
  void GenerateBonusTiles();
  void GenerateReStartTile();

  bool IsCurrentTile(const Tile* tile) const;
  // The uncleared tiles of the lowest row that has any, in list order. The list is reused.
  const std::vector<Tile*>& GetCurrentTiles();
  bool isNotClearedTileInSameRow(const Tile* tile) const;
  void DeleteOtherSameTypeTile_SameRow(const Tile* tile);
  // Bound to touches that land on the board background.
  void TouchOtherSpace();
  // Moves the board so that `row` sits at `OffsetY`. Start it or await it; without animation it is
  // done as soon as it starts.
  engine::Coroutine MoveBoardToRow(int row, float OffsetY, bool playAnimation);
  void RemoveClearedTile();
  int GetCurrentRow() const;
  float GetTileHeight() const;
  float GetRowStartViewPortPos(int line) const;

  // The scroll offset.
  float offset() const;
  // The song laid by the last SetBoardData, or nullptr.
  const Song* song() const { return song_; }

  static constexpr float kBoardSlideSpeed = 3000.f;

 protected:
  void Awake() override;

 private:
  void DeleteOutChord();
  void CreateNewChord();
  void SetPresentBoxRow();
  void GenerateChord(const Chord& chord, int col);
  void GenerateNormalTile(const std::vector<Note>& noteList, int col, int row);
  void GenerateDoubleNormalTile(const std::vector<Note>& noteList, int col, int row);
  void GenerateLongTile(const std::vector<Note>& noteList, int col, int row, int length);
  void GenerateDoubleLongTile(const std::vector<Note>& noteList, int col, int row, int length);
  void GenerateNormalBigTile(const std::vector<Note>& noteList, int col, int row, int length);
  void GenerateLongBigTile(const std::vector<Note>& noteList, int col, int row, int length);
  void GeneratePresentBoxTile(int col, int row);
  void GenerateStartTile(const Song& song);
  void SetTileTransform(Tile* tile, float tileLength, int col, int row);
  Tile* GetTouchTIle(engine::Vector2 touchPos) const;
  bool IsTouchGameOver(const int touchBlockPos[2]) const;

  // Takes a tile from the pool onto the board, filled and stamped, drawn behind the others.
  Tile* PlaceTile(const std::string& prefab, TileType tileType, const std::vector<Note>& notes, int col, int row,
                  int length);
  void Recycle(Tile* tile);
  void SetOffset(float offset);
  float ReferenceWidth() const;
  float BoardHeight() const;
  void RefreshCanvasArea();
  // A touch's position in the board's frame at offset 0 (x from the left edge, y from row 0).
  engine::Vector2 ScreenToBoard(engine::Vector2 screenPosition) const;
  void DealNotes(const std::vector<Note>& noteList);

  const Song* song_ = nullptr;
  std::vector<Tile*> currentTiles_;
  // Notes of a pair of tiles, dealt alternately; kept to reuse their storage.
  std::vector<Note> leftNotes_;
  std::vector<Note> rightNotes_;
  std::vector<int> boxRows_;
  std::vector<engine::GameObject*> failMarkers_;
};

}  // namespace emberglen
