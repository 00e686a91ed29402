#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/InputEvents.h"

namespace engine {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int fingerId = 0;
  Vector2 position;  // output pixels, origin top-left
  Phase phase = Phase::Began;
};

// Input state readable by game code, fed by the backend as events arrive. Pointer and key events
// are also passed on at once to the listeners (the UI event system), so a touch is handled
// between frames without waiting for the next one.
class Input {
 public:
  static int touchCount();
  static const Touch& GetTouch(int index);
  static std::span<const Touch> touches();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Backend side.
  static void HandlePointer(const PointerEvent& event);
  static void HandleScroll(const ScrollEvent& event);
  static void HandleKey(const KeyEvent& event);
  static void HandleText(std::string_view utf8);
  // Forgets this frame's presses and releases and the touches that ended.
  static void EndFrame();
  static void Reset();

  using PointerListener = std::function<void(const PointerEvent&)>;
  using ScrollListener = std::function<void(const ScrollEvent&)>;
  using KeyListener = std::function<void(const KeyEvent&)>;
  using TextListener = std::function<void(std::string_view)>;
  static void SetPointerListener(PointerListener listener);
  static void SetScrollListener(ScrollListener listener);
  static void SetTextListener(TextListener listener);
  // Several parts listen to keys at once (the UI's keyboard focus, a focused text field, the
  // board's lane keys); each gets every key event from the one after it was added. Returns an id
  // for RemoveKeyListener.
  static int AddKeyListener(KeyListener listener);
  static void RemoveKeyListener(int id);
};

}  // namespace engine
