/*
 * Keeps a value within a range, mirrors it in the anchors of a fill and a handle rect, and turns
 * pointer positions back into values. Value changes go through Set; presses and drags reach it by
 * way of UpdateDrag. OnPointerDown has to run before the drags, since it sets the grab offset they
 * subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  // Needed even when Set returns early: with value 6 in 0..10, raising the minimum to 2 keeps the
  // 6 but moves its fraction from 0.6 to 0.5.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

float Slider::ClampValue(float value) const {
  // std::clamp requires lo <= hi, so the limits are sorted first; a range given backwards, such as
  // 10 to 0, still clamps.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  float v = std::clamp(value, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // An empty range has no span to divide by, so it counts as the start.
  if (minValue_ == maxValue_) return 0.f;
  return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::Set(float value, bool notify) {
  const float v = ClampValue(value);
  // An unchanged value stops here, so a listener that sets the same value again does not start a
  // loop.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  // Invoked last, so listeners already see the new value and the moved rects.
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = rect ? &rect->gameObject() : nullptr;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = rect ? &rect->gameObject() : nullptr;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return fill_ ? &fill_->transform() : nullptr; }
RectTransform* Slider::handleRect() const { return handle_ ? &handle_->transform() : nullptr; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// Only the anchors along the slider's axis follow the value; the others stay at 0 and 1. At n =
// 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
void Slider::UpdateVisuals() {
  const int axis = horizontal() ? 0 : 1;
  const float n = normalizedValue();
  auto set = [axis](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
  if (RectTransform* fill = fillRect()) {
    Vector2 anchorMin{0.f, 0.f};
    Vector2 anchorMax{1.f, 1.f};
    if (reversed()) {
      set(anchorMin, 1.f - n);
    } else {
      set(anchorMax, n);
    }
    fill->anchorMin = anchorMin;
    fill->anchorMax = anchorMax;
  }
  if (RectTransform* handle = handleRect()) {
    const float at = reversed() ? 1.f - n : n;
    Vector2 anchorMin{0.f, 0.f};
    Vector2 anchorMax{1.f, 1.f};
    set(anchorMin, at);
    set(anchorMax, at);
    handle->anchorMin = anchorMin;
    handle->anchorMax = anchorMax;
  }
}

RectTransform* Slider::dragArea() const {
  if (RectTransform* handle = handleRect(); handle && handle->parent()) return handle->parent();
  if (RectTransform* fill = fillRect(); fill && fill->parent()) return fill->parent();
  return &transform();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  grabOffset_ = 0.f;
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  RectTransform* handle = handleRect();
  if (canvas && handle) {
    const Vector2 point = eventData.CanvasPosition(*canvas);
    // A press on the handle leaves the value alone and only records its distance from the handle's
    // centre. A press elsewhere moves the value there at once, with offset 0.
    if (handle->ContainsWorldPoint(point)) {
      const Vector2 local = handle->WorldToLocal(point) - handle->rect().center();
      grabOffset_ = horizontal() ? local.x : local.y;
      return;
    }
  }
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (!IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return;
  const RectTransform* area = dragArea();
  const Rect r = area->rect();
  const Vector2 local = area->WorldToLocal(eventData.CanvasPosition(*canvas));
  // Taking off the grab offset gives where the handle's centre belongs. In an area from -100 to
  // 100, a pointer at 56 with offset 6 gives 50, so n = 0.75; a 0..10 range yields 7.5, or 2.5
  // reversed.
  const float along = (horizontal() ? local.x : local.y) - grabOffset_;
  const float n = horizontal() ? math::InverseLerp(r.xMin(), r.xMax(), along)
                               : math::InverseLerp(r.yMin(), r.yMax(), along);
  const float fraction = math::Clamp01(reversed() ? 1.f - n : n);
  SetValue(math::Lerp(minValue_, maxValue_, fraction));
}

}  // namespace engine
