#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvents.h"

namespace engine {
class GameObject;
class HeadlessBackend;
}  // namespace engine

namespace emberglen::app {

// One finger and the back key on a headless screen. Touches go through the backend's event queue,
// as a device delivers them, at the screen point where an object is drawn; a touch only lands where
// nothing covers the object, so whatever lies on top gets the tap a player would give it.
class ScreenFinger {
 public:
  // Clear of the mouse (0) and of the autoplay bot's fingers.
  static constexpr int kPointerId = 1;

  explicit ScreenFinger(engine::HeadlessBackend& backend) : backend_(backend) {}

  // True while a gesture is under way; the owner steps frames and calls Advance until it ends.
  bool busy() const { return phase_ != Phase::Idle; }
  // Sends the next event of the gesture under way; call once per frame.
  void Advance();

  // Presses now and lifts on the next Advance. False, and nothing sent, when no visible point of
  // `target` is the topmost thing under the finger there.
  bool Tap(const engine::GameObject& target);
  // Presses on `from`'s visible point and moves by `canvasDelta` over `frames` frames before lifting.
  bool Drag(const engine::GameObject& from, engine::Vector2 canvasDelta, int frames);
  void PressBack();

  // A screen point (output pixels) at which `target` or one of its children is the topmost
  // touchable thing, trying its centre first; none when it is covered or off screen.
  static std::optional<engine::Vector2> TouchPoint(const engine::GameObject& target);
  // The canvas point of `target`'s centre in output pixels.
  static engine::Vector2 ScreenCentre(const engine::GameObject& target);
  static bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor);

 private:
  enum class Phase { Idle, Pressed, Dragging, BackDown };

  void Send(engine::PointerEvent::Type type, engine::Vector2 screen);

  engine::HeadlessBackend& backend_;
  Phase phase_ = Phase::Idle;
  engine::Vector2 at_;
  engine::Vector2 stepPixels_;
  int movesLeft_ = 0;
};

}  // namespace emberglen::app
