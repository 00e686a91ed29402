#include "game/common/KeyboardLanes.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycast.h"
#include "frame/PopupManager.h"
#include "game/common/BoardBackground.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardRunHost.h"
#include "game/common/BoardTile.h"
#include "game/common/BoardView.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen {

using engine::Input;
using engine::PointerEvent;

void KeyboardLanes::Awake() {
  bindings = LaneKeyBindings::Load(LaneKeyBindings::DefaultFile());
  // Deeper than any stack of graphics under one point, so a key press never allocates mid-run.
  hits_.reserve(32);
}

void KeyboardLanes::OnEnable() {
  listener_ = Input::AddKeyListener([this](const engine::KeyEvent& event) { OnKey(event); });
}

void KeyboardLanes::OnDisable() {
  Input::RemoveKeyListener(listener_);
  // A key still held when the board goes away must not leave a finger on the screen.
  for (int lane = 0; lane < LaneKeyBindings::kLanes; ++lane) {
    if (!down_[static_cast<size_t>(lane)]) continue;
    down_[static_cast<size_t>(lane)] = false;
    Send(PointerEvent::Type::Cancel, lane);
  }
}

void KeyboardLanes::Send(PointerEvent::Type type, int lane) const {
  Input::HandlePointer({type, kFirstPointerId + lane, pressedAt_[static_cast<size_t>(lane)], true});
}

bool KeyboardLanes::IsBoardCovered() {
  if (PopupManager::HasInstance() && PopupManager::Instance()->GetCurrentPopup()) return true;
  return adsdk::MobileAds::IsFullScreenAdOpen();
}

std::optional<engine::Vector2> KeyboardLanes::LaneTouchPoint(const BoardCore& board, int lane) const {
  const BoardView view(board);
  const float x = view.columnCentreX(lane);
  const bool playing = board.runHost() && board.runHost()->IsPlaying();
  // createdTile is lowest first: the first uncleared tile under the column's centre is the lowest.
  for (const BoardTile* tile : board.createdTile) {
    if (tile->isClearTile || !tile->gameObject().activeInHierarchy()) continue;
    const engine::Rect r = tile->transform().worldRect();
    if (x < r.xMin() || x >= r.xMax()) continue;
    if (!playing && tile->type != TileType::Start && tile->type != TileType::ReStart) return std::nullopt;
    return view.ToScreen({x, view.TouchPoint(*tile).y});
  }
  if (!playing) return std::nullopt;
  return view.ToScreen({x, view.viewRect().yMin() + board.tileHeight * 0.5f});
}

// A tile or the board's background must be the first thing under the point, so no part of the
// screen drawn over the board (a banner, a panel) takes a lane key as a tap.
bool KeyboardLanes::LandsOnBoard(engine::Vector2 screenPoint) {
  engine::RaycastAll(screenPoint, hits_);
  if (hits_.empty()) return false;
  for (const engine::GameObject* o = &hits_.front()->gameObject(); o; o = o->parent()) {
    if (o->GetComponent<BoardTile>() || o->GetComponent<BoardBackground>()) return true;
  }
  return false;
}

void KeyboardLanes::Press(int lane) {
  const BoardCore* board = BoardCore::Current();
  if (!board || IsBoardCovered()) return;
  const std::optional<engine::Vector2> point = LaneTouchPoint(*board, lane);
  if (!point || !LandsOnBoard(*point)) return;
  const auto slot = static_cast<size_t>(lane);
  down_[slot] = true;
  keysUsed_ = true;
  pressedAt_[slot] = *point;
  Send(PointerEvent::Type::Down, lane);
}

void KeyboardLanes::OnKey(const engine::KeyEvent& event) {
  const auto lane = bindings.LaneOf(event.key);
  if (!lane || event.repeat) return;
  const auto slot = static_cast<size_t>(*lane);
  if (event.down && !down_[slot]) {
    Press(*lane);
  } else if (!event.down && down_[slot]) {
    down_[slot] = false;
    Send(PointerEvent::Type::Up, *lane);
  }
}

}  // namespace emberglen
