/*
 * Each pointer event updates that pointer's entry in pointers_, raycasts at the new position and
 * goes on to Press, Move or Release, which call handlers through ExecuteEvents. Handlers run at
 * once and may call back in, for instance to disable the system, so state is written ahead of many
 * of these calls and pressed_ is checked again after some. Keys take another path: HandleKey
 * settles scope and selection, Navigate moves or submits, and LateUpdate places the ring from the
 * result. hits_ and previousHover_ are scratch lists shared by these paths, so nothing may rely on
 * their contents between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

// Top of a chain linked through previous_: a new system puts itself here and its destructor puts
// the earlier one back, so nested systems must be destroyed in reverse order of creation.
EventSystem* gCurrent = nullptr;

constexpr int kMousePointer = 0;
constexpr float kReferenceScreenWidth = 1080.f;

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(), [object](const Ref<GameObject>& r) { return r.get() == object; });
}

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

bool IsNavigationKey(KeyCode key) {
  switch (key) {
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::Tab:
    case KeyCode::Return:
    case KeyCode::Space: return true;
    default: return false;
  }
}

}  // namespace

EventSystem::EventSystem() : previous_(gCurrent) {
  gCurrent = this;
  // Deeper than any stack of graphics under one point, so a raycast never grows the list mid-run.
  hits_.reserve(32);
  Input::SetPointerListener([this](const PointerEvent& event) { HandlePointer(event); });
  Input::SetScrollListener([this](const ScrollEvent& event) { HandleScroll(event); });
  keyListener_ = Input::AddKeyListener([this](const KeyEvent& event) { HandleKey(event); });
}

EventSystem::~EventSystem() {
  Input::RemoveKeyListener(keyListener_);
  Input::SetPointerListener(nullptr);
  Input::SetScrollListener(nullptr);
  gCurrent = previous_;
}

EventSystem* EventSystem::Current() { return gCurrent; }

// The 10 becomes 13.3 pixels on a 1440 by 2560 screen (10 * 1440 / 1080). The shorter side counts,
// so turning the device changes nothing; without a screen size the raw constant stands.
float EventSystem::dragThresholdPixels() const {
  const Vector2 screen = Platform::screenSize();
  const float shortSide = std::min(screen.x, screen.y);
  return shortSide > 0.f ? kDragThreshold * shortSide / kReferenceScreenWidth : kDragThreshold;
}

void EventSystem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) return;
  for (auto& [id, state] : pointers_) {
    PointerEventData& data = state.data;
    if (data.pressed_) {
      ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      if (data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
      }
      ClearPress(data);
    }
    // Pointers that are not pressed need this too: a resting mouse still has hovered objects
    // waiting for their exit.
    UpdateHover(data, nullptr);
  }
  SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // Stored before either call, so a handler that asks for the selection sees the new one. Execute
  // skips a null object, which covers selecting from nothing and clearing.
  selected_ = object;
  BaseEventData data;
  ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::SetNavigationScope(GameObject* scope) {
  GameObject* old = scope_.get();
  scope_ = scope;
  GameObject* selected = selected_.get();
  // A null scope turns the test round and drops what was inside the old one. If there was no old
  // scope either, the selection stays, since IsUnder is false for a null ancestor.
  if (selected && (scope ? !IsUnder(selected, scope) : IsUnder(selected, old))) SetSelectedGameObject(nullptr);
}

void EventSystem::HandleKey(const KeyEvent& event) {
  if (!enabled_ || !event.down || Current() != this) return;
  const bool wasVisible = focusVisible_;
  // Any key press shows the focus, even one that navigates nothing or comes without a scope;
  // wasVisible keeps the earlier state for the check before Navigate.
  focusVisible_ = true;
  GameObject* scope = scope_.get();
  if (!scope || !IsNavigationKey(event.key)) return;
  GameObject* selected = selected_.get();
  Selectable* current = selected ? selected->GetComponent<Selectable>() : nullptr;
  if (current && current->TakesKey(event.key)) return;
  const Navigation navigation(*scope);
  // Contains must be false for null, since current is dereferenced further down. With no
  // selection, Tab lands on the first control and not the second.
  if (!navigation.Contains(current)) {
    // A lost focus (its control hidden or gone) starts over at the first control.
    Selectable* first = navigation.First();
    SetSelectedGameObject(first ? &first->gameObject() : nullptr);
    return;
  }
  // The first key after the mouse or a finger only shows where the focus is.
  if (!wasVisible) return;
  Navigate(event.key, event.repeat, *current, navigation);
}

void EventSystem::Navigate(KeyCode key, bool repeat, Selectable& current, const Navigation& navigation) {
  if (key == KeyCode::Return || key == KeyCode::Space) {
    // Held down, it presses once.
    if (repeat || !IsReachable(current)) return;
    BaseEventData data;
    ExecuteEvents::Execute<ISubmitHandler>(&current.gameObject(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
    return;
  }
  Selectable* next = nullptr;
  switch (key) {
    case KeyCode::Left: next = navigation.Move(current, MoveDirection::Left); break;
    case KeyCode::Right: next = navigation.Move(current, MoveDirection::Right); break;
    case KeyCode::Up: next = navigation.Move(current, MoveDirection::Up); break;
    case KeyCode::Down: next = navigation.Move(current, MoveDirection::Down); break;
    case KeyCode::Tab:
      next = navigation.Next(&current, !Input::GetKey(KeyCode::LeftShift) && !Input::GetKey(KeyCode::RightShift));
      break;
    default: break;
  }
  if (next) SetSelectedGameObject(&next->gameObject());
}

bool EventSystem::IsReachable(const Selectable& control) {
  Canvas* canvas = control.gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return false;
  // Asks the raycast a tap would use, at the centre of the control. The front hit may be the
  // control or a descendant such as its label; an empty list counts as unreachable.
  RaycastAll(canvas->rootCanvas()->CanvasToScreen(control.transform().worldRect().center()), hits_);
  return !hits_.empty() && IsUnder(&hits_.front()->gameObject(), &control.gameObject());
}

void EventSystem::LateUpdate() {
  GameObject* selected = selected_.get();
  GameObject* scope = scope_.get();
  if (!focusVisible_ || !selected || !scope || !IsUnder(selected, scope)) {
    highlight_.Follow(nullptr);
    return;
  }
  const auto* control = selected->GetComponent<Selectable>();
  highlight_.Follow(control && control->IsNavigable() ? selected : nullptr);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  const PointerState& state = it->second;
  // A finger that is up has no position worth testing, so the answer saved by Release is used, and
  // just for that frame. The mouse and pressed fingers are raycast afresh, into a local list
  // because this method is const.
  if (!state.data.pressed_ && pointerId != kMousePointer) {
    return state.releasedFrame == Time::frameCount() && state.overOnRelease;
  }
  std::vector<Graphic*> hits;
  return !RaycastAll(state.data.position, hits).empty();
}

void EventSystem::HandleScroll(const ScrollEvent& event) {
  focusVisible_ = false;
  if (!enabled_) return;
  PointerEventData data(kMousePointer);
  data.position = event.screenPosition;
  data.scrollDelta = event.delta;
  GameObject* over = Raycast(data);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::HandlePointer(const PointerEvent& event) {
  if (!event.emulated && (event.type == PointerEvent::Type::Down ||
                          (event.type == PointerEvent::Type::Move && event.pointerId == kMousePointer))) {
    focusVisible_ = false;
  }
  if (!enabled_) return;
  // An existing entry is kept, because delta needs the last position and click counting needs the
  // last press and its time.
  auto it = pointers_.try_emplace(event.pointerId, PointerState{PointerEventData(event.pointerId)}).first;
  PointerState& state = it->second;
  PointerEventData& data = state.data;
  data.Reset();
  // Taken before position is overwritten. A press has no delta, as a finger may land far from
  // where it last lifted.
  data.delta = event.type == PointerEvent::Type::Down ? Vector2{} : event.screenPosition - data.position;
  data.position = event.screenPosition;
  GameObject* over = Raycast(data);

  switch (event.type) {
    case PointerEvent::Type::Down:
      // A second down without an up (a lost release) must not leave the first press hanging.
      if (data.pressed_) Release(state, over, true);
      Press(data, over);
      break;
    case PointerEvent::Type::Move:
      if (data.pressed_ || event.pointerId == kMousePointer) Move(data, over);
      break;
    case PointerEvent::Type::Up:
      // The release point counts as the last move, so a drag ends exactly where the finger lifts.
      if (data.pressed_ && data.delta != Vector2{}) Move(data, over);
      Release(state, over, false);
      break;
    case PointerEvent::Type::Cancel:
      Release(state, over, true);
      break;
  }
}

GameObject* EventSystem::Raycast(PointerEventData& data) {
  RaycastAll(data.position, hits_);
  data.pointerCurrentRaycast = hits_.empty() ? nullptr : hits_.front();
  return hits_.empty() ? nullptr : &hits_.front()->gameObject();
}

void EventSystem::Press(PointerEventData& data, GameObject* over) {
  data.pressed_ = true;
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  UpdateHover(data, over);

  // Pressing outside the selection drops it; a selectable pressed selects itself.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);

  GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // OnPointerDown may have disabled the system, which already cleared this press; storing targets
  // now would bring part of it back.
  if (!enabled_ || !data.pressed_) return;
  GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (!press) press = click;

  const double now = Time::unscaledTime();
  // The window runs from press to press and restarts each time: presses at 0, 0.2 and 0.4 seconds
  // on one target count 1, 2, 3, though the third is 0.4 after the first.
  const bool repeat = press && press == data.lastPress.get() && now - data.clickTime < kMultiClickTime;
  data.clickCount = repeat ? data.clickCount + 1 : 1;
  data.clickTime = now;

  data.pointerPress = press;
  data.rawPointerPress = over;
  data.pointerClick = click;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data, GameObject* over) {
  UpdateHover(data, over);
  GameObject* drag = data.pointerDrag.get();
  if (!data.pressed_ || !drag) return;
  if (!data.dragging) {
    // With the threshold off the limit is 0 and no distance is below it, so the first move begins
    // the drag.
    const float threshold = data.useDragThreshold ? dragThresholdPixels() : 0.f;
    if ((data.position - data.pressPosition).Length() < threshold) return;
    data.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    if (!data.pressed_) return;
  }
  // The drag belongs to an ancestor (a list scrolled from one of its buttons): the press ends
  // there and can no longer click.
  if (GameObject* press = data.pointerPress.get(); press != drag) {
    // Cleared before the up is sent, so a handler that disables the system does not cause a second
    // one. Later moves come through here with a null press, which Execute ignores.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!data.pressed_) return;
  }
  ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, GameObject* over, bool cancelled) {
  PointerEventData& data = state.data;
  if (data.pressed_) {
    GameObject* press = data.pointerPress.get();
    GameObject* clickTarget = data.pointerClick.get();
    GameObject* drag = data.pointerDrag.get();
    // Decided before any handler can change the tree. Pressing a button's label and releasing on
    // its icon still clicks when both lead up to the same handler.
    const bool clicks = !cancelled && data.eligibleForClick && !data.dragging && clickTarget &&
                        clickTarget == ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Marked up before any handler runs, so a handler that disables input does not end it twice.
    data.pressed_ = false;
    data.lastPress = press;
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (clicks) {
      ExecuteEvents::Execute<IPointerClickHandler>(clickTarget,
                                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Sent even if an earlier handler disabled the system, because SetEnabled skips the press of a
    // pointer already marked up.
    if (data.dragging) ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    ClearPress(data);
  }
  // A released mouse is still somewhere on the screen and keeps its hover; a lifted finger or a
  // cancelled pointer leaves what it was over.
  if (data.pointerId == kMousePointer && !cancelled) {
    UpdateHover(data, over);
    return;
  }
  state.releasedFrame = Time::frameCount();
  state.overOnRelease = over != nullptr;
  UpdateHover(data, nullptr);
}

// lastPress, clickTime and clickCount are kept, since the next press compares against them.
void EventSystem::ClearPress(PointerEventData& data) {
  data.pressed_ = false;
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerClick = nullptr;
  data.pointerDrag = nullptr;
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* over) {
  // For no target the list is tested and not pointerEnter, whose Ref can come back null while
  // ancestors still await their exit.
  if (over ? data.pointerEnter.get() == over : data.hovered.empty()) return;
  // The two chains trade storage each time, so hovering allocates nothing once warmed up.
  std::vector<Ref<GameObject>>& previous = previousHover_;
  previous.clear();
  previous.swap(data.hovered);
  std::vector<Ref<GameObject>>& chain = data.hovered;
  for (GameObject* o = over; o; o = o->parent()) chain.emplace_back(o);
  data.pointerEnter = over;
  // Exits go out before enters, both from the innermost object outwards. Going from one button to
  // another in the same panel, the panel is in both chains and hears nothing.
  for (const Ref<GameObject>& old : previous) {
    GameObject* o = old.get();
    if (o && !Contains(chain, o)) {
      ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
  }
  for (const Ref<GameObject>& now : chain) {
    GameObject* o = now.get();
    if (o && !Contains(previous, o)) {
      ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
  }
}

}  // namespace engine
