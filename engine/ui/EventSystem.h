#pragma once

#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/FocusHighlight.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class Navigation;
class Selectable;

// Turns pointer events into UI events the moment they arrive: a press raycasts the canvases and
// sends down to the nearest handler of the topmost graphic's object or its ancestors; moves track
// hover and drags; a release sends up, click (same click handler, no drag) and end drag. Every
// pointer is tracked on its own, so two fingers press two buttons at once.
//
// Keys move a selection inside a navigation scope (the top dialog): the arrows to the nearest
// control that way, Tab and Shift+Tab through them in reading order, Enter or Space submit the
// selected one. The focus shows (a ring around the selected control) from a key press until the
// mouse or a finger is used; the first navigation key after that only shows it.
class EventSystem : public EngineSystem {
 public:
  // Movement beyond which a press becomes a drag, in pixels of a 1080-pixel-wide portrait screen;
  // scaled to the actual screen so a finger travels the same distance on every device.
  static constexpr float kDragThreshold = 10.f;
  // Presses on the same handler within this many seconds count up clickCount.
  static constexpr double kMultiClickTime = 0.3;

  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of the running engine, or nullptr.
  static EventSystem* Current();

  // Disabling drops every press and hover (no clicks) and ignores input until enabled again, as
  // a screen transition needs.
  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // Whether the pointer is over a raycast target. A finger lifted this frame still reports what
  // it was over, so Update can tell a tap on the UI from a tap on the game.
  bool IsPointerOverGameObject(int pointerId = 0) const;
  // The state of a pointer the system has seen, or nullptr.
  const PointerEventData* pointer(int pointerId) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Sends deselect to the old selection and select to the new one.
  void SetSelectedGameObject(GameObject* object);

  // Keys reach only the navigable selectables under `scope`; with none (the default) they leave the
  // UI alone. Setting a scope drops a selection outside it; clearing it drops one inside the old.
  void SetNavigationScope(GameObject* scope);
  GameObject* navigationScope() const { return scope_.get(); }
  // Whether the keyboard focus is shown.
  bool focusVisible() const { return focusVisible_; }
  FocusHighlight& focusHighlight() { return highlight_; }

  // Pixels a pointer must move before a press becomes a drag on the current screen.
  float dragThresholdPixels() const;

  void HandlePointer(const PointerEvent& event);
  // Goes to the nearest scroll handler under the point, as the mouse's event.
  void HandleScroll(const ScrollEvent& event);
  void HandleKey(const KeyEvent& event);

  // Puts the focus ring on the selection while the focus shows.
  void LateUpdate() override;

 private:
  struct PointerState {
    PointerEventData data;
    int releasedFrame = -1;
    bool overOnRelease = false;
  };

  GameObject* Raycast(PointerEventData& data);
  void Press(PointerEventData& data, GameObject* over);
  void Move(PointerEventData& data, GameObject* over);
  void Release(PointerState& state, GameObject* over, bool cancelled);
  void UpdateHover(PointerEventData& data, GameObject* over);
  void ClearPress(PointerEventData& data);
  void Navigate(KeyCode key, bool repeat, Selectable& current, const Navigation& navigation);
  // Whether a tap on the control's centre would reach it: nothing drawn over it (an advert, another
  // dialog) lets a key press it.
  bool IsReachable(const Selectable& control);

  std::map<int, PointerState> pointers_;
  std::vector<Graphic*> hits_;
  std::vector<Ref<GameObject>> previousHover_;
  Ref<GameObject> selected_;
  Ref<GameObject> scope_;
  FocusHighlight highlight_;
  bool focusVisible_ = false;
  bool enabled_ = true;
  int keyListener_ = 0;
  EventSystem* previous_ = nullptr;
};

}  // namespace engine
