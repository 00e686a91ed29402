#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/common/TileType.h"
#include "song/Chord.h"
#include "song/Note.h"
#include "song/RunTempo.h"
#include "song/SongParser.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace emberglen {

class BoardRunHost;
class BoardTile;
class LaneKeyLabels;
class Song;

// What every mode's scrolling board does: easing the tempo and moving, laying, sizing and recycling
// tiles ahead of the view, the current-tile and same-row tests, the wrong-touch test, moving to a
// row and warming the pools. Its own transform is the board: a rectangle whose anchored y is the
// scroll offset (0 at set-up, falling as it scrolls). A tile at column c and row r has its
// bottom-left corner at (c × tileWidth, r × tileHeight) inside it.
//
// A mode's board derives from this and writes only its differences through the hooks below; it
// tells the run that owns it through the run host, which it hands to every tile it lays. While a
// board is enabled it is the current one, which the bot, the lane keys and note timing follow.
class BoardCore : public RunTempo {
 public:
  static constexpr float tileRatio = 1.76551f;
  static constexpr float kBoardSlideSpeed = 3000.f;

  engine::RectTransform* board = nullptr;
  // The song's chords (the song's own list).
  const std::vector<Chord>* chordList = nullptr;
  std::vector<int> putTilePosList;
  float goalBPM = 0.f;
  float currentBPM = 0.f;
  int totalLine = 4;
  float tileWidth = 0.f;
  float tileHeight = 0.f;
  float maxTileRow = 6.f;
  // Every tile on the board, lowest first.
  std::vector<BoardTile*> createdTile;
  int createChordIndex = 0;
  int boardRestartCount = 0;

  std::string tileStartPrefab = "TileStart";
  std::string tileReStartPrefab = "TileReStart";
  std::string tileFailPrefab = "TileFail";
  std::string tileNormalPrefab = "TileNormal";
  std::string tileLongPrefab = "TileLong";
  std::string tileNormalBigPrefab = "TileNormalBig";
  std::string tileLongBigPrefab = "TileLongBig";
  std::string soundSpotPrefab = "SoundSpot";

  // Converts screen positions to canvas positions; the board's own canvas when unset.
  engine::Canvas* gamescaler = nullptr;
  // The keys at the foot of the columns, told of every new run; none on a board without a view.
  LaneKeyLabels* laneKeyLabels = nullptr;

  // The enabled board of the current scene, or nullptr.
  static BoardCore* Current();

  // The run that owns the board; tiles laid from now on report to it.
  void SetRunHost(BoardRunHost* host) { runHost_ = host; }
  BoardRunHost* runHost() const { return runHost_; }

  // Lays a new board for a new run. The song must outlive the board's use of it.
  void SetBoardData(const Song& song, int lineCount);
  // One frame of scrolling, creating ahead and recycling or missing below.
  void MoveBoard();
  // The distance the board moves in this frame.
  float GetBoardSpeed() const;
  void SetGoalBPM(float BPM);
  float GetSongProgress() const;
  void GenerateReStartTile();

  bool IsCurrentTile(const BoardTile* tile) const;
  // The uncleared tiles of the lowest row that has any, in list order. The list is reused.
  const std::vector<BoardTile*>& GetCurrentTiles();
  bool isNotClearedTileInSameRow(const BoardTile* tile) const;
  void DeleteOtherSameTypeTile_SameRow(const BoardTile* tile);
  // Bound to touches that land on the board background.
  void TouchOtherSpace();
  // Covers a missed tile with the fail marker, so the player sees which tile ended the run.
  void MarkMissedTile(const BoardTile& tile);
  // Moves the board so that `row` sits at `OffsetY`. Start it or await it; without animation it is
  // done as soon as it starts.
  engine::Coroutine MoveBoardToRow(int row, float OffsetY, bool playAnimation);
  void RemoveClearedTile();
  int GetCurrentRow() const;
  // The row a stopped run goes on from, where the restart tile is laid below; the lowest tile's by
  // default.
  virtual int ResumeRow() const { return GetCurrentRow(); }
  float GetTileHeight() const;
  float GetRowStartViewPortPos(int line) const;

  // A run its host holds (paused, failed) stands still, whatever speed the board will go on at.
  float CurrentBPM() const override;
  // The scroll offset.
  float offset() const;
  // The song laid by the last SetBoardData, or nullptr.
  const Song* song() const { return song_; }

 protected:
  void Awake() override;

  // The chart has been played through: no tile is left and every chord is laid.
  virtual void OnChartEnd() = 0;
  // Fills the pools for a board `n` rows tall plus one, so laying tiles mid-run never creates one.
  virtual void WarmPools(int n);
  // The four play tiles, their sound spots and the fail marker: what every board lays mid-run.
  void WarmPlayPools(int n);
  // Runs once the chart's columns are drawn, before any tile is laid.
  virtual void PrepareChart() {}
  // Lays the tiles that start the run; by default one two-column start tile over the middle
  // columns, without a tempo.
  virtual void GenerateStartTile(const Song& song);
  // Runs after a chord's tiles are laid.
  virtual void OnChordLaid(const Chord& chord, int col);

  // Draws new columns and moves the board to `offsetY` to lay the chart again from its first chord.
  void StartChartOver(float offsetY);
  // The chart laid from now on; the song must outlive the board's use of it.
  void SetSong(const Song& song);
  // Takes a tile from the pool onto the board, filled and stamped; nullptr when the pool has none.
  BoardTile* PlaceTile(const std::string& prefab, TileType tileType, const std::vector<Note>& notes, int col, int row,
                       int length);
  // Appends a placed tile, drawn behind the tiles laid before it, sized and positioned.
  void AddToBoard(BoardTile* tile, float tileLength);
  float BoardHeight() const;
  void SetOffset(float offset);

  static const std::vector<Note> kNoNotes;

 private:
  bool IsPlaying() const;
  void DeleteOutChord();
  void CreateNewChord();
  void GenerateChord(const Chord& chord, int col);
  void GenerateTile(const std::string& prefab, TileType tileType, const std::vector<Note>& noteList, int col, int row,
                    int length);
  void GeneratePair(const std::string& prefab, TileType tileType, const std::vector<Note>& noteList, int col, int row,
                    int length);
  void SetTileTransform(BoardTile* tile, float tileLength, int col, int row);
  BoardTile* GetTouchTIle(engine::Vector2 touchPos) const;
  bool IsTouchGameOver(const int touchBlockPos[2]) const;
  // The blinking marker over `columns` × `rows` cells from (col, row).
  void PlaceFailMarker(int col, int row, int columns, int rows);
  void Recycle(BoardTile* tile);
  float ReferenceWidth() const;
  void RefreshCanvasArea();
  // A touch's position in the board's frame at offset 0 (x from the left edge, y from row 0).
  engine::Vector2 ScreenToBoard(engine::Vector2 screenPosition) const;
  void DealNotes(const std::vector<Note>& noteList);

  BoardRunHost* runHost_ = nullptr;
  const Song* song_ = nullptr;
  std::vector<BoardTile*> currentTiles_;
  // Notes of a pair of tiles, dealt alternately; kept to reuse their storage.
  std::vector<Note> leftNotes_;
  std::vector<Note> rightNotes_;
  std::vector<engine::GameObject*> failMarkers_;
  SongParser::TilePosWorkspace tilePosWorkspace_;
};

}  // namespace emberglen
