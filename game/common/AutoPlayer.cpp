/*
 * Drives the board with eight simulated fingers, each tied to the tile it pressed. An update first
 * lifts the fingers that are done, then walks the board's tiles and presses those that WantsTouch
 * accepts. A finger's slot gives its pointer id, so its down, up and cancel events share one id. A
 * tap goes down in one update and is lifted by the next one that finds a board with a host.
 */
#include "game/common/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "frame/PopupManager.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardRunHost.h"
#include "game/common/BoardTile.h"
#include "game/common/BoardView.h"
#include "game/common/StartTile.h"

namespace emberglen {

using engine::Input;
using engine::PointerEvent;

// Cancels the fingers still down, so no simulated pointer stays pressed once the bot is disabled.
void AutoPlayer::OnDisable() {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    if (f.down) {
      Input::HandlePointer({PointerEvent::Type::Cancel, kFirstPointerId + static_cast<int>(i), f.screen, true});
    }
    f = Finger{};
  }
}

void AutoPlayer::LateUpdate() {
  BoardCore* board = BoardCore::Current();
  if (!board || !board->runHost()) return;
  // Runs before the popup test so that fingers are still lifted under a dialog, and before
  // TouchTiles so that their slots are free again in the same frame.
  LiftFingers(*board);
  // A dialog over the board is the player's to answer (a pause waits for them to resume).
  if (PopupManager::HasInstance() && PopupManager::Instance()->GetCurrentPopup()) return;
  TouchTiles(*board);
}

void AutoPlayer::LiftFingers(const BoardCore& board) {
  const BoardView view(board);
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    if (!f.down) continue;
    const BoardTile* tile = f.tile.get();
    // A tap is lifted at once; a hold also ends when its tile is gone or inactive.
    bool lift = !f.holding || !tile || !tile->gameObject().activeInHierarchy();
    // A hold ends once the tile's top has come down to where the finger rests.
    if (!lift) lift = tile->transform().worldRect().yMax() <= view.viewRect().yMin() + board.tileHeight * 0.3f;
    if (!lift) continue;
    Input::HandlePointer({PointerEvent::Type::Up, kFirstPointerId + static_cast<int>(i), f.screen, true});
    f = Finger{};
  }
}

bool AutoPlayer::IsHeld(const BoardTile* tile) const {
  for (const Finger& f : fingers_) {
    if (f.down && f.tile.get() == tile) return true;
  }
  return false;
}

bool AutoPlayer::Press(BoardTile& tile, bool hold, const BoardView& view) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    if (f.down) continue;
    f = Finger{&tile, view.ToScreen(view.TouchPoint(tile)), hold, true};
    Input::HandlePointer({PointerEvent::Type::Down, kFirstPointerId + static_cast<int>(i), f.screen, true});
    return true;
  }
  return false;
}

bool AutoPlayer::WantsTouch(const BoardTile& tile, const BoardCore& board, const BoardView& view) const {
  const bool playing = board.runHost()->IsPlaying();
  switch (tile.type) {
    case TileType::Start: {
      const auto* start = dynamic_cast<const StartTile*>(&tile);
      const auto mode = start ? start->StartMode() : std::nullopt;
      return !playing && start && (!mode || mode->type == startMode);
    }
    case TileType::ReStart:
      return !playing;
    case TileType::None:
      return false;
    default:
      break;
  }
  if (!playing) return false;
  const engine::Rect r = tile.transform().worldRect();
  const engine::Rect window = view.viewRect();
  // In a view 1920 high, a tile qualifies once its lower edge is at most 960 above the view's
  // foot.
  if (r.yMin() > window.yMin() + window.height * 0.5f) return false;
  if (tile.IsIgnorableTile()) return true;
  return board.IsCurrentTile(&tile);
}

bool AutoPlayer::IsLeftAlone(BoardTile& tile) {
  // The start tile is exempt, or a missAtRow equal to its row could keep the run from starting.
  if (!missAtRow || tile.row != *missAtRow || tile.type == TileType::Start) return false;
  if (!leftAlone_) leftAlone_ = &tile;  // the first tile of the row the bot meets
  return leftAlone_.get() == &tile;
}

void AutoPlayer::TouchTiles(BoardCore& board) {
  const BoardView view(board);
  for (BoardTile* tile : board.createdTile) {
    if (tile->isClearTile || IsHeld(tile) || !tile->gameObject().activeInHierarchy()) continue;
    // IsLeftAlone is asked second because it remembers the first tile it meets, which has to be
    // one the bot was about to press.
    if (!WantsTouch(*tile, board, view) || IsLeftAlone(*tile)) continue;
    const bool hold = tile->type == TileType::Long || tile->type == TileType::LongBig;
    if (!Press(*tile, hold, view)) return;  // every finger busy: the rest waits for the next frame
  }
}

}  // namespace emberglen
