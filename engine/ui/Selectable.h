#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Tints of a control's target graphic per state, multiplied with the graphic's own colour.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::Hex(0xF5F5F5);
  Color pressedColor = Color::Hex(0xC8C8C8);
  Color disabledColor = Color::Hex(0xC8C8C8, 0.5f);
};

// The base of every control: tracks hover and press, and whether it may be used at all. A control
// is interactable only when its own flag is set and no CanvasGroup above it says otherwise.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The own flag and every CanvasGroup up to the first that ignores its parents.
  bool IsInteractable() const;
  // Whether the keyboard may move to it: active, enabled, interactable and under no CanvasGroup that
  // lets touches through (a dialog that is closing).
  bool IsNavigable() const;
  bool IsPressed() const { return pointerDown_ && pointerInside_ && IsInteractable(); }
  // Keys it uses itself while selected (a text field's caret keys while it edits); the keyboard
  // navigation leaves those alone.
  virtual bool TakesKey(KeyCode /*key*/) const { return false; }
  SelectionState currentSelectionState() const;

  // The graphic tinted by state; its colour at this call is the base the tints multiply.
  void SetTargetGraphic(Graphic* graphic);
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  ColorBlock colors;
  // Reapplies the tint, e.g. after a CanvasGroup above changed.
  void RefreshState();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Called whenever the state may have changed; the default tints the target graphic.
  virtual void DoStateTransition(SelectionState state);

 private:
  Ref<Graphic> targetGraphic_;
  Color baseColor_ = Color::white();
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
