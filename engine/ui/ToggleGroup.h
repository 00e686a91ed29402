#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; unless allowSwitchOff, exactly one once any is.
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The toggles that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Without switch-off, turns the first toggle on when none is, and leaves only one on.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool sendCallback);

  std::vector<Toggle*> toggles_;
};

}  // namespace engine
