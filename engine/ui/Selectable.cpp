/*
 * Turns pointer events and interactable flags into one of four states and paints that state on a
 * target graphic. The handlers record press and hover, then call RefreshState, which works the
 * state out afresh and passes it to the virtual DoStateTransition.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  RefreshState();
}

// The walk starts at the control's own object, so a CanvasGroup there counts too. Disabled groups
// are skipped whole, including their ignoreParentGroups.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->isActiveAndEnabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

bool Selectable::IsNavigable() const {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  // Unlike IsInteractable, this walk goes on to the root: ignoreParentGroups does not end it.
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (group && group->isActiveAndEnabled() && !group->blocksRaycasts) return false;
  }
  return true;
}

// The order of the tests is the priority. A held control shows Normal while the pointer is off it
// and Pressed again when it returns, because pointerDown_ stays set until the release.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  if (graphic) baseColor_ = graphic->color;
  RefreshState();
}

void Selectable::RefreshState() { DoStateTransition(currentSelectionState()); }

void Selectable::DoStateTransition(SelectionState state) {
  Graphic* graphic = targetGraphic_.get();
  if (!graphic) return;
  Color tint = colors.normalColor;
  switch (state) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
  }
  // Multiplies from the stored base, not the graphic's current colour, which already carries a
  // tint; otherwise tints would compound with each refresh.
  graphic->color = Multiply(baseColor_, tint);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
  RefreshState();
}

// No interactable check here, so a control locked while held still drops its press.
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshState();
}

void Selectable::OnSelect(BaseEventData&) {}
void Selectable::OnDeselect(BaseEventData&) {}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
  // Forgets press and hover, so a control disabled while held comes back as neither.
  pointerDown_ = false;
  pointerInside_ = false;
  RefreshState();
}

}  // namespace engine
