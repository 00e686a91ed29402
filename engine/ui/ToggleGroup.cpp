/*
 * Keeps a list of registered toggles and turns the others off when one goes on. On/off state lives
 * in the toggles themselves, so queries scan the list, and registration order decides which toggle
 * counts as first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, toggle); }

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  std::copy_if(toggles_.begin(), toggles_.end(), std::back_inserter(on), [](Toggle* t) { return t->isOn(); });
  return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  const auto it = std::find_if(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
  return it == toggles_.end() ? nullptr : *it;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // A copy: a listener may move toggles between groups.
  const std::vector<Toggle*> others = toggles_;
  for (Toggle* t : others) {
    if (t != toggle && t->isOn()) t->Set(false, sendCallback);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool oldAllowSwitchOff = allowSwitchOff;
  // Code that Set runs during the loop sees switching off permitted; the previous setting returns
  // afterwards.
  allowSwitchOff = true;
  const std::vector<Toggle*> all = toggles_;
  for (Toggle* t : all) t->Set(false, sendCallback);
  allowSwitchOff = oldAllowSwitchOff;
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || toggles_.empty()) return;
  if (Toggle* first = GetFirstActiveToggle()) {
    // With A off and B and C on, B stays on and C goes off without a callback.
    NotifyToggleOn(first, false);
  } else {
    // Unlike the branch above, this change is announced.
    toggles_.front()->SetIsOn(true);
  }
}

}  // namespace engine
