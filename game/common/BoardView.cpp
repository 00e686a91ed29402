#include "game/common/BoardView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardTile.h"

namespace emberglen {

BoardView::BoardView(const BoardCore& board)
    : board_(board), canvas_(board.gameObject().GetComponentInParent<engine::Canvas>()) {}

engine::Rect BoardView::viewRect() const {
  engine::Rect r = board_.board->worldRect();
  r.y -= board_.offset();
  return r;
}

float BoardView::columnCentreX(int column) const {
  return viewRect().x + (static_cast<float>(column) + 0.5f) * board_.tileWidth;
}

engine::Vector2 BoardView::TouchPoint(const BoardTile& tile) const {
  const engine::Rect tileRect = tile.transform().worldRect();
  const engine::Rect view = viewRect();
  // The middle of the tile's visible part, at most half a row above its lower edge: clear of the
  // touch margins that neighbouring tiles reach into a tile's first row with.
  const float low = std::max(tileRect.yMin(), view.yMin());
  const float y = std::min(low + board_.tileHeight * 0.5f, (low + tileRect.yMax()) * 0.5f);
  return {tileRect.center().x, y};
}

engine::Vector2 BoardView::ToScreen(engine::Vector2 canvasPoint) const {
  return canvas_ ? canvas_->CanvasToScreen(canvasPoint) : canvasPoint;
}

}  // namespace emberglen
