/*
 * Drives the board by sending pointer events from up to eight simulated fingers. Each LateUpdate
 * first lifts the fingers that are done, then walks the created tiles and presses those that want
 * a touch. The finger array is the shared state: it links a pointer id to its tile, stops a second
 * press on a held tile and limits how many touches can be down at once.
 */
#include "game/classic/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/classic/BoardView.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/Tile.h"
#include "game/classic/TileStart.h"

namespace emberglen {

using engine::Input;
using engine::PointerEvent;

// Cancels the touches still down, so the input system is not left with pointers that never end.
void AutoPlayer::OnDisable() {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    if (f.down) Input::HandlePointer({PointerEvent::Type::Cancel, kFirstPointerId + static_cast<int>(i), f.screen});
    f = Finger{};
  }
}

void AutoPlayer::LateUpdate() {
  if (!GameBoardManager::HasInstance() || !GameManager::HasInstance()) return;
  // Lifting comes first, so a finger freed now can press again in the same frame.
  LiftFingers();
  TouchTiles();
}

void AutoPlayer::LiftFingers() {
  const GameBoardManager& board = *GameBoardManager::Instance();
  const BoardView view(board);
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    if (!f.down) continue;
    const Tile* tile = f.tile.get();
    // A tap is lifted on the next LateUpdate after its press. A hold also ends early if its tile
    // is gone or inactive.
    bool lift = !f.holding || !tile || !tile->gameObject().activeInHierarchy();
    // A hold ends once the tile's top has come down to where the finger rests.
    if (!lift) lift = tile->transform().worldRect().yMax() <= view.viewRect().yMin() + board.tileHeight * 0.3f;
    // With a tileHeight of 400, a hold lifts once the tile's top is at most 120 units above the
    // view's bottom.
    if (!lift) continue;
    Input::HandlePointer({PointerEvent::Type::Up, kFirstPointerId + static_cast<int>(i), f.screen});
    f = Finger{};
  }
}

bool AutoPlayer::IsHeld(const Tile* tile) const {
  for (const Finger& f : fingers_) {
    if (f.down && f.tile.get() == tile) return true;
  }
  return false;
}

bool AutoPlayer::Press(Tile& tile, bool hold, const BoardView& view) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    if (f.down) continue;
    // The finger is marked down before the event goes out, and its index gives the pointer id:
    // finger 2 is always 202, so its Up or Cancel matches its Down.
    f = Finger{&tile, view.ToScreen(view.TouchPoint(tile)), hold, true};
    Input::HandlePointer({PointerEvent::Type::Down, kFirstPointerId + static_cast<int>(i), f.screen});
    return true;
  }
  return false;
}

bool AutoPlayer::WantsTouch(const Tile& tile, const BoardView& view) {
  const GameManager& game = *GameManager::Instance();
  GameBoardManager& board = *GameBoardManager::Instance();
  switch (tile.type) {
    case TileType::Start: {
      const auto& mode = static_cast<const TileStart&>(tile).mode;
      return !game.isPlaying && mode && mode->type == startMode;
    }
    case TileType::ReStart:
      return !game.isPlaying;
    case TileType::None:
      return false;
    default:
      break;
  }
  if (!game.isPlaying) return false;
  const engine::Rect r = tile.transform().worldRect();
  const engine::Rect window = view.viewRect();
  // The tile's bottom edge decides: in a view from 0 to 1920 it must be at 960 or lower.
  if (r.yMin() > window.yMin() + window.height * 0.5f) return false;
  // Bonus tiles and present boxes are taken without being the board's current tile.
  if (tile.type == TileType::Bonus || tile.type == TileType::PresentBox) return true;
  return board.IsCurrentTile(&tile);
}

bool AutoPlayer::IsLeftAlone(Tile& tile) {
  // Only one tile is skipped; once it is recorded, others in the same row are still touched. Start
  // tiles are exempt, so a run can begin.
  if (!missAtRow || tile.row != *missAtRow || tile.type == TileType::Start) return false;
  if (!leftAlone_) leftAlone_ = &tile;  // the first tile of the row the bot meets
  return leftAlone_.get() == &tile;
}

void AutoPlayer::TouchTiles() {
  GameBoardManager& board = *GameBoardManager::Instance();
  const BoardView view(board);
  for (Tile* tile : board.createdTile) {
    if (tile->isClearTile || IsHeld(tile) || !tile->gameObject().activeInHierarchy()) continue;
    if (!WantsTouch(*tile, view) || IsLeftAlone(*tile)) continue;
    const bool hold = tile->type == TileType::Long || tile->type == TileType::LongBig;
    if (!Press(*tile, hold, view)) return;  // every finger busy: the rest waits for the next frame
  }
}

}  // namespace emberglen
