#include "game/common/KeyboardLanes.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardTile.h"
#include "game/common/BoardView.h"

namespace emberglen {

using engine::Input;
using engine::PointerEvent;

void KeyboardLanes::Awake() { bindings = LaneKeyBindings::Load(LaneKeyBindings::DefaultFile()); }

void KeyboardLanes::OnEnable() {
  listener_ = Input::AddKeyListener([this](const engine::KeyEvent& event) { OnKey(event); });
}

void KeyboardLanes::OnDisable() {
  Input::RemoveKeyListener(listener_);
  // A key still held when the board goes away must not leave a finger on the screen.
  for (int lane = 0; lane < LaneKeyBindings::kLanes; ++lane) {
    if (!down_[static_cast<size_t>(lane)]) continue;
    down_[static_cast<size_t>(lane)] = false;
    Input::HandlePointer({PointerEvent::Type::Cancel, kFirstPointerId + lane, pressedAt_[static_cast<size_t>(lane)]});
  }
}

engine::Vector2 KeyboardLanes::LaneTouchPoint(int lane) const {
  const BoardCore& board = *BoardCore::Current();
  const BoardView view(board);
  const float x = view.columnCentreX(lane);
  // createdTile is lowest first: the first uncleared tile under the column's centre is the lowest.
  for (const BoardTile* tile : board.createdTile) {
    if (tile->isClearTile || !tile->gameObject().activeInHierarchy()) continue;
    const engine::Rect r = tile->transform().worldRect();
    if (x >= r.xMin() && x < r.xMax()) return view.ToScreen({x, view.TouchPoint(*tile).y});
  }
  return view.ToScreen({x, view.viewRect().yMin() + board.tileHeight * 0.5f});
}

void KeyboardLanes::OnKey(const engine::KeyEvent& event) {
  const auto lane = bindings.LaneOf(event.key);
  if (!lane || event.repeat || !BoardCore::Current()) return;
  const auto slot = static_cast<size_t>(*lane);
  if (event.down && !down_[slot]) {
    down_[slot] = true;
    keysUsed_ = true;
    pressedAt_[slot] = LaneTouchPoint(*lane);
    Input::HandlePointer({PointerEvent::Type::Down, kFirstPointerId + *lane, pressedAt_[slot]});
  } else if (!event.down && down_[slot]) {
    down_[slot] = false;
    Input::HandlePointer({PointerEvent::Type::Up, kFirstPointerId + *lane, pressedAt_[slot]});
  }
}

}  // namespace emberglen
