/*
 * Converts between board layout and screen: it finds the visible window, column centres and a
 * reachable point on a tile, then maps canvas points to screen points. Callers chain TouchPoint
 * into ToScreen to aim a touch.
 */
#include "game/classic/BoardView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/Tile.h"

namespace emberglen {

BoardView::BoardView(const GameBoardManager& board)
    : board_(board), canvas_(board.gameObject().GetComponentInParent<engine::Canvas>()) {}

engine::Rect BoardView::viewRect() const {
  engine::Rect r = board_.board->worldRect();
  // Taking the scroll offset out of the board's rect gives the window: y 500 with offset 500
  // becomes 0.
  r.y -= board_.offset();
  return r;
}

float BoardView::columnCentreX(int column) const {
  // With 270 wide tiles, column 2 is centred 675 units from the left edge.
  return viewRect().x + (static_cast<float>(column) + 0.5f) * board_.tileWidth;
}

engine::Vector2 BoardView::TouchPoint(const Tile& tile) const {
  const engine::Rect tileRect = tile.transform().worldRect();
  const engine::Rect view = viewRect();
  // A quarter tile above the lower of the tile's bottom and the view's bottom, but inside the tile.
  const float low = std::max(tileRect.yMin(), view.yMin());
  // For a tile from -300 to 100, a view bottom of 0 and a tileHeight of 400, a quarter tile up is
  // 100; the limit of one unit below the top makes it 99.
  const float y = std::min(low + board_.tileHeight * 0.25f, tileRect.yMax() - 1.f);
  return {tileRect.center().x, y};
}

engine::Vector2 BoardView::ToScreen(engine::Vector2 canvasPoint) const {
  // Without a parent canvas the point is returned unchanged.
  return canvas_ ? canvas_->CanvasToScreen(canvasPoint) : canvasPoint;
}

}  // namespace emberglen
