/*
 * Keeps an on/off state, shows it by enabling a graphic and reports it to an optional group.
 * Clicks and submits pass through Flip to Set, where an active group can refuse a switch-off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  // A toggle that is inactive now registers later, in OnEnable.
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) { Flip(); }

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

void Toggle::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  const bool was = isOn_;
  // Written before the group is asked, so AnyTogglesOn runs with this toggle already off.
  isOn_ = on;
  ToggleGroup* group = group_.get();
  if (group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
    // A group that forbids switching off keeps this one on when it would leave none on.
    if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
      isOn_ = true;
      if (!was) group->NotifyToggleOn(this, notify);
    }
  }
  // A refused switch-off ends here, with isOn_ back to true and no event.
  if (isOn_ == was) return;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.get()) {
    group->RegisterToggle(this);
    // Passes false for notify, unlike joining a group through SetGroup.
    if (isOn_) group->NotifyToggleOn(this, false);
  }
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.get()) group->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace engine
