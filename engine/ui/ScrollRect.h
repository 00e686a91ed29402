#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class GameObject;
class RectTransform;

// A viewport onto a larger content rect moved by dragging. Released content keeps its velocity and
// decelerates (inertia); past an edge it either springs back (elastic) or stops (clamped). The
// content must be a child of the viewport; the viewport clips through a RectMask.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the spring back from beyond an edge takes, roughly.
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the velocity left after one second of coasting.
  float decelerationRate = 0.135f;
  // Canvas units one wheel notch moves the content, in the viewport's space.
  float scrollSensitivity = 160.f;

  // The normalised position whenever the content moved or the rects changed size.
  Event<Vector2> onValueChanged;

  void SetContent(RectTransform* content);
  RectTransform* content() const;
  // Adds a RectMask to the viewport when it has none. Without a viewport the scroll rect's own
  // rectangle is the viewport.
  void SetViewport(RectTransform* viewport);
  RectTransform* viewport() const;

  // Canvas units per second, in the viewport's space.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0..1 per axis: 0 = left / bottom edge shown, 1 = right / top edge shown.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  // The wheel moves the content within its edges; a list that scrolls only sideways takes the
  // wheel's up and down as left and right.
  void OnScroll(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };

  RectTransform& viewRect() const;
  void UpdateBounds();
  // How far the content, moved by `delta`, would have to move back to stay within the edges.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  bool PointerInView(const PointerEventData& eventData, Vector2& local) const;
  static float RubberDelta(float overStretching, float viewSize);

  Ref<GameObject> content_;
  Ref<GameObject> viewport_;
  Bounds viewBounds_;
  Bounds contentBounds_;
  Bounds prevViewBounds_;
  Bounds prevContentBounds_;
  Vector2 prevPosition_;
  Vector2 velocity_;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  int dragPointer_ = -1;
  bool dragging_ = false;
};

}  // namespace engine
