#include "lobby/PopupTutorialBlocker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frame/PopupManager.h"
#include "lobby/TutorialArt.h"

namespace emberglen {
namespace {

void Anchor(engine::GameObject* o, engine::Vector2 min, engine::Vector2 max, engine::Vector2 pivot,
            engine::Vector2 position, engine::Vector2 sizeDelta) {
  engine::RectTransform& t = o->transform();
  t.anchorMin = min;
  t.anchorMax = max;
  t.pivot = pivot;
  t.anchoredPosition = position;
  t.sizeDelta = sizeDelta;
}

}  // namespace

void PopupTutorialBlocker::SetData(engine::Vector2 viewportPos, engine::Vector2 checkerSize) {
  const engine::Vector2 v = viewportPos;
  const engine::Vector2 half = checkerSize * 0.5f;
  Anchor(window, v, v, {0.5f, 0.5f}, {}, checkerSize);
  Anchor(frame, v, v, {0.5f, 0.5f}, {}, checkerSize + engine::Vector2{2.f, 2.f} * TutorialArt::kFrameReach);
  // The shades are anchored to the same point, so the window's hole follows any screen shape.
  Anchor(shadeTop, {0.f, v.y}, {1.f, 1.f}, {0.5f, 0.f}, {0.f, half.y}, {0.f, -half.y});
  Anchor(shadeBottom, {0.f, 0.f}, {1.f, v.y}, {0.5f, 1.f}, {0.f, -half.y}, {0.f, -half.y});
  Anchor(shadeLeft, {0.f, v.y}, {v.x, v.y}, {1.f, 0.5f}, {-half.x, 0.f}, {-half.x, checkerSize.y});
  Anchor(shadeRight, {v.x, v.y}, {1.f, v.y}, {0.f, 0.5f}, {half.x, 0.f}, {-half.x, checkerSize.y});

  // The pointer hangs below the window, over the list the window is taken from, wherever it fits:
  // above, it would sit on the menu and the tabs. Only a window near the foot points from above.
  const engine::Vector2 arrowSize = arrow->transform().sizeDelta;
  const engine::Vector2 screen = transform().rect().size();
  const float roomBelow = v.y * screen.y - half.y;
  const float pointerReach = kPointerGap + arrowSize.y + kHintGap + hint->transform().sizeDelta.y + kHintMargin;
  pointerSide_ = roomBelow >= pointerReach ? -1.f : 1.f;
  pointerRest_ = {0.f, pointerSide_ * (half.y + kPointerGap + arrowSize.y * 0.5f)};
  Anchor(pointer, v, v, {0.5f, 0.5f}, pointerRest_, arrowSize);
  arrow->transform().localRotation = pointerSide_ > 0.f ? 0.f : 180.f;
  const float hintOffset = (arrowSize.y + hint->transform().sizeDelta.y) * 0.5f + kHintGap;
  // The hint is wider than the arrow: it slides inwards rather than leave the screen's edge.
  const float width = screen.x;
  const float halfHint = hint->transform().sizeDelta.x * 0.5f + kHintMargin;
  const float centre = v.x * width;
  const float shown = halfHint * 2.f < width ? std::clamp(centre, halfHint, width - halfHint) : width * 0.5f;
  hint->transform().anchoredPosition = {shown - centre, pointerSide_ * hintOffset};
  bobTime_ = 0.f;
}

void PopupTutorialBlocker::OnClickWindow() {
  // Another dialog above would be the one closed, and its action is not this tap's.
  if (PopupManager::Instance()->GetCurrentPopup() != this) return;
  OnPopupClose();
}

void PopupTutorialBlocker::Update() {
  bobTime_ += engine::Time::unscaledDeltaTime();
  const float phase = std::fmod(bobTime_ / kBobPeriod, 1.f);
  const float lift = 0.5f - 0.5f * std::cos(phase * 2.f * std::numbers::pi_v<float>);
  pointer->transform().anchoredPosition = pointerRest_ + engine::Vector2{0.f, pointerSide_ * kBobDistance * lift};
}

}  // namespace emberglen
