#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvents.h"

union SDL_Event;

namespace engine {

// Keys by USB HID usage id, which is what SDL scancodes are, so lanes sit in the same place on
// every keyboard layout. None for keys the engine does not name.
KeyCode KeyFromScancode(int scancode);

// Turns SDL mouse, finger, key and text events into engine input, handed to Input at once. The
// mouse is pointer 0 (touch-synthesised mouse events are dropped so a tap counts once); fingers
// are pointers 1, 2, ... in the order they went down, a lifted finger's number free again.
class SdlInput {
 public:
  // Window coordinates to output pixels for the mouse (high-DPI); output size for fingers, which
  // SDL reports normalised.
  void SetGeometry(Vector2 windowSize, Vector2 outputSize);
  // False for events that are not input.
  bool Dispatch(const SDL_Event& event);
  // Cancels every pointer that is down, as when the window loses focus mid-touch.
  void CancelPointers();
  // Text events are passed on only while on; the system may still send some after it is told to
  // stop.
  void SetTextActive(bool active) { textActive_ = active; }

 private:
  int PointerForFinger(int64_t finger, bool allocate);

  Vector2 scale_{1.f, 1.f};
  Vector2 outputSize_{540.f, 960.f};
  bool textActive_ = false;
  bool mouseDown_ = false;
  Vector2 mousePosition_;
  struct Finger {
    int64_t id;
    int pointer;
    Vector2 position;
  };
  std::vector<Finger> fingers_;
};

}  // namespace engine
