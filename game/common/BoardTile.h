#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/EventHandlers.h"
#include "game/common/TileType.h"
#include "song/Note.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace emberglen {

class BoardCore;
class BoardRunHost;

// One touchable piece of a board, in any mode. The base holds what every tile has and the ordinary
// touch; each kind overrides some of the virtual operations below, declared in their slot order.
// A tile reaches its board and the run that owns it through the pointers the board gives it when it
// lays the tile.
class BoardTile : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  // The notes sounded when the tile is touched; empty for start, restart, bonus and present boxes.
  std::vector<Note> noteList;
  TileType type = TileType::None;
  bool isClearTile = false;
  int col = 0;
  int row = 0;
  int length = 1;
  engine::Image* tileImage = nullptr;
  // Opacity of the whole tile: 1 fresh, 0.3 touched, 0 collected.
  engine::CanvasGroup* canvas = nullptr;

 protected:
  // The creation hook: runs once, when the object first becomes live.
  void Awake() override;

 public:
  virtual void Init();
  virtual void SetData(const std::vector<Note>& notes, int col, int row, int length);
  virtual void SetImage();
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void OnPointerUp(engine::PointerEventData& pointerEventData) override;
  virtual void MissTile();
  virtual int GetTileLength() const;
  virtual void SetTileSize(float tileWidth, float tileHeight, float tileLength);
  virtual void SetTilePosition(float tileWidth, float tileHeight, int col, int row);
  virtual bool IsSameRowTouchGameOver() const;
  virtual bool IsIgnorableTile() const;
  virtual engine::Coroutine GameOverTileAnimation();

  // How many board columns the tile spans.
  virtual int Columns() const { return 1; }

  // Called by the board before it fills a tile it lays.
  void Lay(BoardCore& board, BoardRunHost* host) {
    board_ = &board;
    host_ = host;
  }
  BoardCore* board() const { return board_; }
  BoardRunHost* host() const { return host_; }

  static constexpr float kTouchedAlpha = 0.3f;

 protected:
  void SetAlpha(float alpha);
  bool IsPlaying() const;
  // The three reasons every playing kind ignores a touch: already dealt with, run stopped, or an
  // untouched tile still lies below.
  bool CanTouchWhilePlaying() const;
  // Start and restart tiles react only while the run is stopped.
  bool CanTouchWhileStopped() const;
  // Tells the run once the last tile of this row is dealt with.
  void CheckRowComplete();
  void SetSize(float width, float height);

 private:
  BoardCore* board_ = nullptr;
  BoardRunHost* host_ = nullptr;
};

}  // namespace emberglen
