/*
 * Holds the input state of the whole program in one static object. The Handle methods update it as
 * events arrive and then call the listeners, while game code polls touches and keys during the
 * frame. EndFrame must come after that polling, as it clears the presses and releases and drops
 * the ended touches.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

struct InputState {
  std::vector<Touch> touches;
  std::array<bool, kKeyCount> held{};
  // Set on the change only and kept until EndFrame, so a key tapped within one frame reads as both
  // pressed and released though no longer held.
  std::array<bool, kKeyCount> pressed{};
  std::array<bool, kKeyCount> released{};
  Input::PointerListener pointerListener;
  Input::ScrollListener scrollListener;
  std::vector<std::pair<int, Input::KeyListener>> keyListeners;
  int nextKeyListenerId = 1;
  Input::TextListener textListener;
};

// Ten fingers and the mouse, plus the lane keys and the bot, without growing during play.
constexpr size_t kTouchCapacity = 32;

InputState& State() {
  static InputState state = [] {
    InputState s;
    s.touches.reserve(kTouchCapacity);
    return s;
  }();
  return state;
}

size_t Index(KeyCode key) { return static_cast<size_t>(key); }

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }
const Touch& Input::GetTouch(int index) { return State().touches.at(static_cast<size_t>(index)); }
std::span<const Touch> Input::touches() { return State().touches; }
bool Input::GetKey(KeyCode key) { return State().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().pressed[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().released[Index(key)]; }

void Input::HandlePointer(const PointerEvent& event) {
  InputState& s = State();
  // Ended touches are passed over: a finger that goes down, up and down again before EndFrame has
  // two entries with the same id, one Ended and one Began.
  auto it = std::find_if(s.touches.begin(), s.touches.end(),
                         [&](const Touch& t) { return t.fingerId == event.pointerId && t.phase != Touch::Phase::Ended; });
  switch (event.type) {
    case PointerEvent::Type::Down:
      if (it == s.touches.end()) s.touches.push_back(Touch{event.pointerId, event.screenPosition, Touch::Phase::Began});
      break;
    case PointerEvent::Type::Move:
      if (it != s.touches.end()) {
        it->position = event.screenPosition;
        // A touch that moves in its first frame stays Began, so polling code still sees it start.
        if (it->phase != Touch::Phase::Began) it->phase = Touch::Phase::Moved;
      }
      break;
    case PointerEvent::Type::Up:
    case PointerEvent::Type::Cancel:
      if (it != s.touches.end()) {
        it->position = event.screenPosition;
        it->phase = Touch::Phase::Ended;
      }
      break;
  }
  // Called after the touches are updated, and also for events that changed none, such as a mouse
  // move with no button down.
  if (s.pointerListener) s.pointerListener(event);
}

void Input::HandleScroll(const ScrollEvent& event) {
  if (State().scrollListener) State().scrollListener(event);
}

void Input::HandleKey(const KeyEvent& event) {
  InputState& s = State();
  const size_t k = Index(event.key);
  // None and values outside the enum stop here, before they index the arrays or reach a listener.
  if (k == 0 || k >= kKeyCount) return;
  if (event.down) {
    // Neither auto-repeat nor a second down without an up counts as a new press.
    if (!event.repeat && !s.held[k]) s.pressed[k] = true;
    s.held[k] = true;
  } else {
    if (s.held[k]) s.released[k] = true;
    s.held[k] = false;
  }
  // Indexed: a listener may add or remove listeners while it runs. One added now hears the next
  // key, not this one, so a key that starts a text edit is not also the edit's first key.
  const size_t listening = s.keyListeners.size();
  // The second bound matters when a listener removes others and the list shrinks below the count
  // taken at the start.
  for (size_t i = 0; i < listening && i < s.keyListeners.size(); ++i) {
    // Called through a copy, because a listener that removes itself would otherwise destroy the
    // function while it runs.
    const Input::KeyListener listener = s.keyListeners[i].second;
    listener(event);
  }
}

void Input::HandleText(std::string_view utf8) {
  if (State().textListener) State().textListener(utf8);
}

void Input::EndFrame() {
  InputState& s = State();
  s.pressed.fill(false);
  s.released.fill(false);
  // Ended touches go first; those left are still down and read as Stationary until they move
  // again.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (Touch& t : s.touches) t.phase = Touch::Phase::Stationary;
}

void Input::Reset() {
  InputState& s = State();
  // Drops the listeners as well and restarts the ids at 1, so ids handed out earlier must not be
  // used afterwards.
  s = InputState{};
  // The assignment replaced the vector, so its capacity is reserved anew.
  s.touches.reserve(kTouchCapacity);
}

void Input::SetPointerListener(PointerListener listener) { State().pointerListener = std::move(listener); }

void Input::SetScrollListener(ScrollListener listener) { State().scrollListener = std::move(listener); }
int Input::AddKeyListener(KeyListener listener) {
  InputState& s = State();
  const int id = s.nextKeyListenerId++;
  s.keyListeners.emplace_back(id, std::move(listener));
  return id;
}

void Input::RemoveKeyListener(int id) {
  std::erase_if(State().keyListeners, [id](const auto& entry) { return entry.first == id; });
}
void Input::SetTextListener(TextListener listener) { State().textListener = std::move(listener); }

}  // namespace engine
