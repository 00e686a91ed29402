/*
 * Translates SDL events into pointer, scroll, key and text calls on Input, with positions in
 * output pixels. SetGeometry supplies the factors Dispatch multiplies by, so it has to follow
 * changes of window size. Dispatch remembers the held mouse button and fingers; CancelPointers
 * ends them from that same state, after which their late releases are dropped.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

// Letters and 1 to 9 map by offset, so those KeyCode values must stay consecutive: the scancode
// for C is A + 2 and becomes KeyCode::A + 2. Zero has its own case because SDL numbers it after 9,
// not before 1.
KeyCode KeyFromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + (scancode - SDL_SCANCODE_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0: return KeyCode::Num0;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LEFT: return KeyCode::Left;
    case SDL_SCANCODE_RIGHT: return KeyCode::Right;
    case SDL_SCANCODE_UP: return KeyCode::Up;
    case SDL_SCANCODE_DOWN: return KeyCode::Down;
    case SDL_SCANCODE_F11: return KeyCode::F11;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightCtrl;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    default: return KeyCode::None;
  }
}

void SdlInput::SetGeometry(Vector2 windowSize, Vector2 outputSize) {
  outputSize_ = outputSize;
  // A side of zero falls back to a scale of 1 instead of dividing by it. A window 540 wide with
  // 1080 output pixels gives 2, so mouse x 100 becomes 200.
  scale_ = {windowSize.x > 0.f ? outputSize.x / windowSize.x : 1.f,
            windowSize.y > 0.f ? outputSize.y / windowSize.y : 1.f};
}

int SdlInput::PointerForFinger(int64_t finger, bool allocate) {
  for (const Finger& f : fingers_) {
    if (f.id == finger) return f.pointer;
  }
  if (!allocate) return -1;
  // Takes the lowest free number from 1 up, 0 being the mouse: with 1 and 3 held, the next finger
  // gets 2.
  int pointer = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointer == pointer; })) ++pointer;
  fingers_.push_back({finger, pointer, {}});
  return pointer;
}

bool SdlInput::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A state already known is not sent again, such as the release that follows a press
      // CancelPointers has ended.
      if (down == mouseDown_) return true;
      mouseDown_ = down;
      mousePosition_ = Vector2::Scale({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, scale_);
      Input::HandlePointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0, mousePosition_});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      mousePosition_ = Vector2::Scale({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, scale_);
      Input::HandlePointer({PointerEvent::Type::Move, 0, mousePosition_});
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // SDL reports the opposite sign while the system's scrolling is flipped; negating gives both
      // settings the same direction. The position is the last one a mouse event gave.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      Input::HandleScroll({mousePosition_, {flip * event.wheel.preciseX, flip * event.wheel.preciseY}});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may take a number. Motion or lift of an unknown finger, for
      // example one already cancelled, yields -1 and is swallowed.
      const int pointer = PointerForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (pointer < 0) return true;
      const Vector2 position = Vector2::Scale({event.tfinger.x, event.tfinger.y}, outputSize_);
      const auto type = event.type == SDL_FINGERDOWN   ? PointerEvent::Type::Down
                        : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                     : PointerEvent::Type::Move;
      // A lifted finger is forgotten before Input hears of it. For the others the position is
      // stored, because CancelPointers has no event to take one from.
      if (type == PointerEvent::Type::Up) {
        std::erase_if(fingers_, [&](const Finger& f) { return f.pointer == pointer; });
      } else {
        for (Finger& f : fingers_) {
          if (f.pointer == pointer) f.position = position;
        }
      }
      Input::HandlePointer({type, pointer, position});
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyFromScancode(event.key.keysym.scancode);
      if (key != KeyCode::None) Input::HandleKey({key, event.type == SDL_KEYDOWN, event.key.repeat != 0});
      return true;
    }
    case SDL_TEXTINPUT:
      if (textActive_) Input::HandleText(event.text.text);
      return true;
    default:
      return false;
  }
}

void SdlInput::CancelPointers() {
  if (mouseDown_) {
    mouseDown_ = false;
    Input::HandlePointer({PointerEvent::Type::Cancel, 0, mousePosition_});
  }
  // The list is emptied before Input is called, so no finger is still on record while the cancels
  // go out. A moved-from vector is not guaranteed to be empty, hence the clear.
  const std::vector<Finger> held = std::move(fingers_);
  fingers_.clear();
  for (const Finger& f : held) Input::HandlePointer({PointerEvent::Type::Cancel, f.pointer, f.position});
}

}  // namespace engine
