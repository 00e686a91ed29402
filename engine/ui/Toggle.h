#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control flipped by a click or a keyboard submit. In a group, turning one on turns the
// others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the state and announces a change.
  void SetIsOn(bool on) { Set(on, true); }
  // Sets the state quietly, as screens do when they load saved settings.
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);
  // Shown (enabled) only while on, e.g. a check mark.
  void SetGraphic(Graphic* graphic);
  Graphic* graphic() const { return graphic_.get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Flip();
  void Set(bool on, bool notify);
  void ShowGraphic();

  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  bool isOn_ = false;
};

}  // namespace engine
