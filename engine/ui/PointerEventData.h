#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Graphic;

// What every UI event carries: whether a handler has taken it.
class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  void Use() { used_ = true; }
  bool used() const { return used_; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

// One pointer's state as the event system tracks it: the mouse is pointer 0, every finger is its
// own pointer with its own press and drag. Positions are output pixels, origin top-left.
class PointerEventData : public BaseEventData {
 public:
  explicit PointerEventData(int id) : pointerId(id) {}

  int pointerId;
  Vector2 position;
  Vector2 pressPosition;
  // Movement since the previous event of this pointer.
  Vector2 delta;
  // Wheel notches of a scroll event (see PointerEvent); zero for every other event.
  Vector2 scrollDelta;

  // The topmost graphic under the pointer at the latest event.
  Ref<Graphic> pointerCurrentRaycast;
  // The object under the pointer that received enter (deepest of the hovered chain).
  Ref<GameObject> pointerEnter;
  // The objects that received enter and not yet exit, deepest first.
  std::vector<Ref<GameObject>> hovered;
  // The object that took the pointer down; cleared once a drag goes elsewhere.
  Ref<GameObject> pointerPress;
  // The object hit by the press, whether or not it handles anything.
  Ref<GameObject> rawPointerPress;
  // The click handler found at the press; a release over the same one clicks.
  Ref<GameObject> pointerClick;
  // The drag handler found at the press (the press object or its nearest dragging ancestor).
  Ref<GameObject> pointerDrag;

  int clickCount = 0;
  double clickTime = 0.0;  // unscaled seconds of the latest click
  bool dragging = false;
  bool eligibleForClick = false;
  // A potential-drag handler clears this to follow the pointer from the first pixel (sliders).
  bool useDragThreshold = true;

  bool pressed() const { return pressed_; }

  // Positions in the canvas space of `canvas` (canvas units, origin bottom-left, y up).
  Vector2 CanvasPosition(const Canvas& canvas) const { return canvas.ScreenToCanvas(position); }
  Vector2 CanvasPressPosition(const Canvas& canvas) const { return canvas.ScreenToCanvas(pressPosition); }
  Vector2 CanvasDelta(const Canvas& canvas) const {
    return canvas.ScreenToCanvas(position) - canvas.ScreenToCanvas(position - delta);
  }

 private:
  friend class EventSystem;
  bool pressed_ = false;
  Ref<GameObject> lastPress;
};

}  // namespace engine
