/*
 * Scrolls content inside a viewport by changing the content's anchoredPosition. Drag and wheel
 * events move it directly; LateUpdate then coasts, springs back or clamps, turns drag movement
 * into velocity_ and raises onValueChanged. View and content bounds are both held in the
 * viewport's own space, and CalculateOffset trusts them as they stand, so UpdateBounds has to run
 * after a move or a layout change and before the next calculation.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/FrameRequests.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// The reference lets the per-axis loops below write to one component of a vector.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    velocity = 0.f;
  }
  return output;
}

// Below this speed (canvas units per second) movement counts as stopped.
constexpr float kRestSpeed = 1.f;

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content ? &content->gameObject() : nullptr;
  UpdateBounds();
}

RectTransform* ScrollRect::content() const { return content_ ? &content_->transform() : nullptr; }

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport ? &viewport->gameObject() : nullptr;
  if (viewport && !viewport->gameObject().GetComponent<RectMask>()) viewport->gameObject().AddComponent<RectMask>();
  UpdateBounds();
}

RectTransform* ScrollRect::viewport() const { return viewport_ ? &viewport_->transform() : nullptr; }

RectTransform& ScrollRect::viewRect() const {
  RectTransform* view = viewport();
  return view ? *view : transform();
}

void ScrollRect::Start() {
  // Without a viewport this object is the view, so the mask that clips the content goes here.
  if (!viewport_ && !GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
  UpdateBounds();
  // Starting values for LateUpdate, which would otherwise take the content's initial place for a
  // movement.
  prevPosition_ = content() ? content()->anchoredPosition : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  // -1 stands for no pointer, so a late end-of-drag from the old one is ignored.
  dragPointer_ = -1;
  velocity_ = {};
}

void ScrollRect::UpdateBounds() {
  const RectTransform& view = viewRect();
  const Rect viewLocal = view.rect();
  viewBounds_ = {viewLocal.min(), viewLocal.max()};
  RectTransform* content = this->content();
  if (!content) {
    contentBounds_ = {};
    return;
  }
  // The content's corners in the viewport's own space.
  const Affine2 toView = view.worldMatrix().Inverse() * content->worldMatrix();
  const Rect bounds = TransformedBounds(toView, content->rect());
  const Vector2 lo = bounds.min(), hi = bounds.max();
  // Content smaller than the view is treated as view-sized around its pivot, so a short list
  // rests where its pivot puts it instead of drifting.
  Vector2 size = hi - lo;
  Vector2 center = (lo + hi) * 0.5f;
  const Vector2 excess = viewBounds_.size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (Axis(excess, axis) <= 0.f) continue;
    // With a view from 0 to 100 and content from 60 to 100 whose pivot is at its top (1), the
    // excess is 60. The centre moves from 80 to 50 and the size becomes 100, so the bounds match
    // the view and no correction pulls at the content.
    Axis(center, axis) -= Axis(excess, axis) * (Axis(content->pivot, axis) - 0.5f);
    Axis(size, axis) = Axis(viewBounds_.size(), axis);
  }
  contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns what must be added to bring the content back over the view after a move by delta, or
// zero where it still covers the view. With a view from 0 to 100 and content from 0 to 300, a move
// of +20 leaves a gap at the low end and gives -20; a move of -220 puts the high end at 80 and
// gives +20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const bool moves[] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!moves[axis]) continue;
    const float min = Axis(contentBounds_.min, axis) + Axis(delta, axis);
    const float max = Axis(contentBounds_.max, axis) + Axis(delta, axis);
    const float minOffset = Axis(viewBounds_.min, axis) - min;
    const float maxOffset = Axis(viewBounds_.max, axis) - max;
    // The small tolerance keeps rounding errors from counting as a stretch, which would start the
    // spring.
    if (minOffset < -0.001f) {
      Axis(offset, axis) = minOffset;
    } else if (maxOffset > 0.001f) {
      Axis(offset, axis) = maxOffset;
    }
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  // Grows ever more slowly and stays below viewSize: 100 units of pull on a view of 100 give 100 *
  // (1 - 1 / 1.55), about 35.5. The sign follows the pull.
  return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
         (overStretching < 0.f ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = this->content();
  if (!content) return;
  // An axis that does not scroll keeps its place whatever the caller computed.
  if (!horizontal) position.x = content->anchoredPosition.x;
  if (!vertical) position.y = content->anchoredPosition.y;
  if (position == content->anchoredPosition) return;
  content->anchoredPosition = position;
  UpdateBounds();
}

// Converts the pointer to the view's space and does not test whether it lies inside. False means
// no canvas was found above, and local is then left unwritten.
bool ScrollRect::PointerInView(const PointerEventData& eventData, Vector2& local) const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return false;
  local = viewRect().WorldToLocal(eventData.CanvasPosition(*canvas));
  return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // A finger on a coasting list stops it, as on any phone.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  // A second finger cannot take over a drag in progress.
  if (dragging_ || !isActiveAndEnabled() || !content()) return;
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return;
  UpdateBounds();
  // From the press point, not the point where the drag was recognised: the content stays under
  // the finger from the first pixel.
  pointerStartLocal_ = viewRect().WorldToLocal(eventData.CanvasPressPosition(*canvas));
  contentStartPosition_ = content()->anchoredPosition;
  dragPointer_ = eventData.pointerId;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.pointerId != dragPointer_ || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!PointerInView(eventData, local)) return;
  UpdateBounds();
  // Worked out from the start of the drag rather than added up per event, so pulling past an edge
  // and back returns the content to the same place under the finger.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The bounds describe the content where it is now, so the delta is measured from there and not
  // from the start of the drag.
  const Vector2 offset = CalculateOffset(position - content()->anchoredPosition);
  position += offset;
  // By now the offset has put the content exactly on the edge, where Clamped leaves it. The offset
  // points back inside, so subtracting its rubber delta moves outwards again: pulled 100 past the
  // edge of a view of 100, the content ends about 35.5 past it.
  if (movementType == MovementType::Elastic) {
    // Past an edge the content follows the finger less and less, like a stretched band.
    if (offset.x != 0.f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0.f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  RectTransform* content = this->content();
  if (dragging_ || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 wheel = eventData.scrollDelta;
  // A list that scrolls only sideways also answers to an ordinary wheel: a notch up counts as one
  // to the left.
  if (horizontal && !vertical && wheel.x == 0.f) wheel.x = -wheel.y;
  // Content moves opposite to the view: showing what lies above means moving the content down.
  const Vector2 delta{-wheel.x * scrollSensitivity, -wheel.y * scrollSensitivity};
  velocity_ = {};
  Vector2 position = content->anchoredPosition + delta;
  // Wheel steps stop at the edge even with Elastic movement; only a drag stretches past it.
  position += CalculateOffset(delta);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  // Another finger's release must not end this drag. velocity_ is kept, so LateUpdate can coast
  // from it.
  if (eventData.pointerId != dragPointer_) return;
  dragging_ = false;
  dragPointer_ = -1;
}

void ScrollRect::LateUpdate() {
  RectTransform* content = this->content();
  if (!content) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0.f && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = Axis(velocity_, axis);
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0.f) {
        const float current = Axis(content->anchoredPosition, axis);
        // The target is the edge itself, and elasticity is roughly the time in seconds taken to
        // get there.
        Axis(position, axis) = SmoothDamp(current, current + Axis(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < kRestSpeed) speed = 0.f;
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, two steps of half a second each halve the speed.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < kRestSpeed) speed = 0.f;
        Axis(position, axis) += speed * dt;
      } else {
        speed = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The content has not moved yet, so the bounds still match its old position and the planned
      // step is passed as the delta.
      const Vector2 clamp = CalculateOffset(position - content->anchoredPosition);
      position += clamp;
      // Coasting into an edge ends there.
      if (clamp.x != 0.f) velocity_.x = 0.f;
      if (clamp.y != 0.f) velocity_.y = 0.f;
    }
    // Coasting and springing back move by themselves until they come to rest.
    if (position != content->anchoredPosition) FrameRequests::KeepAwake();
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.f) {
    const Vector2 frameVelocity = (content->anchoredPosition - prevPosition_) / dt;
    // Blending evens out jerky frames, so the speed at release does not hang on the last one
    // alone. A frame of 0.02 s moves velocity_ a fifth of the way, and one of 0.1 s or longer
    // replaces it.
    velocity_ = Vector2::Lerp(velocity_, frameVelocity, std::min(1.f, dt * 10.f));
  }
  // Bounds are compared too, so a resized view or content is reported even if the content stayed
  // put. The new state is stored before the event, so a handler that scrolls again is noticed on
  // the next pass.
  if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      content->anchoredPosition != prevPosition_) {
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = content->anchoredPosition;
    onValueChanged.Invoke(normalizedPosition());
  }
}

Vector2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // With a view from 0 to 100 and content from -50 to 250, 200 units are hidden and 50 of them
    // lie below the view, giving 0.25. Vertically, 1 is the top.
    const float shownFromMin = Axis(viewBounds_.min, axis) - Axis(contentBounds_.min, axis);
    if (hidden <= 0.001f) {
      // Nothing is hidden, so there is no range to divide by and the result is one end or the
      // other.
      Axis(result, axis) = shownFromMin > 0.f ? 1.f : 0.f;
    } else {
      Axis(result, axis) = shownFromMin / hidden;
    }
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = this->content();
  if (!content) return;
  UpdateBounds();
  const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
  // The inverse of normalizedPosition: 0.25 with 200 hidden and the view starting at 0 puts the
  // content's low edge at -50. The value is not clamped, so one outside 0 to 1 goes past the edge.
  const float wantedMin = Axis(viewBounds_.min, axis) - value * hidden;
  Vector2 anchored = content->anchoredPosition;
  const float target = Axis(anchored, axis) + wantedMin - Axis(contentBounds_.min, axis);
  if (std::fabs(Axis(anchored, axis) - target) <= 0.01f) return;
  Axis(anchored, axis) = target;
  // Written directly, so this also works on an axis where dragging is switched off. No event is
  // raised here; LateUpdate finds the change and reports it.
  content->anchoredPosition = anchored;
  // Leftover coasting would carry the content away from the place just set.
  Axis(velocity_, axis) = 0.f;
  UpdateBounds();
}

}  // namespace engine
