#pragma once

#include "engine/core/Math.h"

namespace engine {

// Keys by physical position, so the lane keys sit in the same place on every layout.
enum class KeyCode {
  None,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F11,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  Delete,
  Home,
  End,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Count
};

// A finger or the mouse. Mouse is pointer 0; each finger is its own pointer.
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  int pointerId = 0;
  Vector2 screenPosition;  // output pixels, origin top-left
  // Sent by code that stands in for a finger (the lane keys, the bot): the UI handles it as a finger,
  // but it is not the player reaching for the mouse or the screen.
  bool emulated = false;
};

// The mouse wheel (or a touchpad's two-finger scroll) over a point of the screen.
struct ScrollEvent {
  Vector2 screenPosition;  // output pixels, origin top-left
  // Wheel notches; y > 0 away from the player (towards the top of a list), x > 0 to the right.
  Vector2 delta;
};

struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = true;
  bool repeat = false;
};

}  // namespace engine
