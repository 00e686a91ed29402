/*
 * Turns a tap, a drag or a back press into input events spread over frames. Starting a gesture
 * sends its first event at once and sets `phase_`; each Advance then sends the next event until
 * the phase is Idle again, and new gestures are refused until then. TouchPoint decides where a
 * touch may land by running the UI's own raycast at sample points, so it depends on the layout at
 * the time of the call.
 */
#include "app/soak/ScreenFinger.h"

#include <array>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycast.h"

namespace emberglen::app {

using engine::GameObject;
using engine::PointerEvent;
using engine::Vector2;

// An object counts as within itself; null gives false.
bool ScreenFinger::IsWithin(const GameObject* object, const GameObject& ancestor) {
  for (; object; object = object->parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

// Without a canvas above the target, the rectangle's centre is returned unconverted.
Vector2 ScreenFinger::ScreenCentre(const GameObject& target) {
  const Vector2 centre = target.transform().worldRect().center();
  engine::Canvas* canvas = target.GetComponentInParent<engine::Canvas>();
  return canvas ? canvas->rootCanvas()->CanvasToScreen(centre) : centre;
}

std::optional<Vector2> ScreenFinger::TouchPoint(const GameObject& target) {
  if (!target.activeInHierarchy()) return std::nullopt;
  engine::Canvas* canvas = target.GetComponentInParent<engine::Canvas>();
  if (!canvas) return std::nullopt;
  engine::Canvas& root = *canvas->rootCanvas();
  const engine::Rect rect = target.transform().worldRect();
  const Vector2 screen = engine::Engine::Get().backend().screenSize();
  // The centre first, then points nearer the edges for a target partly covered or cut by a mask.
  static constexpr std::array<Vector2, 9> kFractions{{{0.5f, 0.5f},
                                                      {0.5f, 0.3f},
                                                      {0.5f, 0.7f},
                                                      {0.3f, 0.5f},
                                                      {0.7f, 0.5f},
                                                      {0.3f, 0.3f},
                                                      {0.7f, 0.3f},
                                                      {0.3f, 0.7f},
                                                      {0.7f, 0.7f}}};
  std::vector<engine::Graphic*> hits;
  for (const Vector2 f : kFractions) {
    const Vector2 point = root.CanvasToScreen({rect.x + rect.width * f.x, rect.y + rect.height * f.y});
    // The right and bottom edges are outside: a width of 1080 allows x from 0 to below 1080.
    if (point.x < 0.f || point.y < 0.f || point.x >= screen.x || point.y >= screen.y) continue;
    engine::RaycastAll(point, hits);
    // Only the front hit matters, and it may be a child of the target, such as a label on a
    // button.
    if (!hits.empty() && IsWithin(&hits.front()->gameObject(), target)) return point;
  }
  return std::nullopt;
}

void ScreenFinger::Send(PointerEvent::Type type, Vector2 screen) {
  backend_.InjectPointer({type, kPointerId, screen});
}

bool ScreenFinger::Tap(const GameObject& target) {
  if (busy()) return false;
  const std::optional<Vector2> point = TouchPoint(target);
  if (!point) return false;
  at_ = *point;
  Send(PointerEvent::Type::Down, at_);
  phase_ = Phase::Pressed;
  return true;
}

bool ScreenFinger::Drag(const GameObject& from, Vector2 canvasDelta, int frames) {
  if (busy() || frames < 1) return false;
  const std::optional<Vector2> point = TouchPoint(from);
  if (!point) return false;
  // The canvas is known to exist here, since TouchPoint finds no point without one.
  const float scale = from.GetComponentInParent<engine::Canvas>()->rootCanvas()->scaleFactor();
  at_ = *point;
  // Canvas y grows upward and output pixels downward, hence the sign. A delta of {0, 300} at scale
  // 2 over 10 frames gives {0, -60} a step.
  stepPixels_ = Vector2{canvasDelta.x * scale, -canvasDelta.y * scale} * (1.f / static_cast<float>(frames));
  movesLeft_ = frames;
  Send(PointerEvent::Type::Down, at_);
  phase_ = Phase::Dragging;
  return true;
}

void ScreenFinger::PressBack() {
  if (busy()) return;
  backend_.InjectKey({engine::KeyCode::Escape, true, false});
  phase_ = Phase::BackDown;
}

void ScreenFinger::Advance() {
  switch (phase_) {
    case Phase::Idle:
      return;
    case Phase::Pressed:
      Send(PointerEvent::Type::Up, at_);
      phase_ = Phase::Idle;
      return;
    case Phase::Dragging:
      // With 3 frames, three calls move and the fourth lifts the finger at the last point.
      if (movesLeft_-- > 0) {
        at_ = at_ + stepPixels_;
        Send(PointerEvent::Type::Move, at_);
        return;
      }
      Send(PointerEvent::Type::Up, at_);
      phase_ = Phase::Idle;
      return;
    case Phase::BackDown:
      backend_.InjectKey({engine::KeyCode::Escape, false, false});
      phase_ = Phase::Idle;
      return;
  }
}

}  // namespace emberglen::app
