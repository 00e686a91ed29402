#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rect's anchors span from the start to the value; the handle rect's anchors sit at the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  Direction direction() const { return direction_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  // Rounds the value to integers from now on.
  void SetWholeNumbers(bool whole);
  void SetDirection(Direction direction);

  float value() const { return value_; }
  // Clamps (and rounds, with wholeNumbers), moves the rects and announces a change.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction from minValue (0) to maxValue (1).
  float normalizedValue() const;
  void SetNormalizedValue(float fraction) { SetValue(math::Lerp(minValue_, maxValue_, fraction)); }

  // Children whose anchors follow the value; the press maps onto the handle's (else the fill's)
  // parent rectangle.
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);
  RectTransform* fillRect() const;
  RectTransform* handleRect() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float ClampValue(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  RectTransform* dragArea() const;

  Ref<GameObject> fill_;
  Ref<GameObject> handle_;
  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  float value_ = 0.f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  // Where on the handle the press landed, so grabbing the handle does not make it jump.
  float grabOffset_ = 0.f;
};

}  // namespace engine
