#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Placement of a UI object inside its parent's rectangle, y up. Anchors are fractions of the parent
// rectangle; the pivot is a fraction of this rectangle; anchoredPosition moves the pivot away from
// the anchor reference point; sizeDelta is the size beyond the anchors' span.
class RectTransform {
 public:
  explicit RectTransform(GameObject& owner) : owner_(&owner) {}

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.f, 100.f};
  Vector2 localScale{1.f, 1.f};
  float localRotation = 0.f;  // degrees about z, counter-clockwise

  GameObject& gameObject() const { return *owner_; }
  RectTransform* parent() const;

  // This rectangle in its own space (origin at the pivot).
  Rect rect() const;
  // The parent's rectangle in the parent's own space; the canvas area for a root.
  Rect parentRect() const;
  // Where the pivot sits in the parent's space before anchoredPosition is added.
  Vector2 anchorReferencePoint() const;
  // Own space to parent space.
  Affine2 localMatrix() const;
  // Own space to canvas space (the root's parent space).
  Affine2 worldMatrix() const;
  // Axis-aligned bounds of this rectangle in canvas space.
  Rect worldRect() const;
  Vector2 worldPosition() const { return worldMatrix().Apply({0.f, 0.f}); }
  Vector2 worldScale() const;
  // Canvas-space point to this object's own space.
  Vector2 WorldToLocal(Vector2 canvasPoint) const { return worldMatrix().Inverse().Apply(canvasPoint); }
  bool ContainsWorldPoint(Vector2 canvasPoint) const { return rect().Contains(WorldToLocal(canvasPoint)); }

  // Sets a fixed size regardless of anchors, as an editor's width/height fields do.
  void SetSize(Vector2 size);
  Vector2 size() const { return rect().size(); }
  // Fills the parent rectangle.
  void Stretch(Vector2 inset = {});
  // Anchors and pivot at one point of the parent, e.g. {0.5, 0} for bottom centre.
  void SetAnchorPoint(Vector2 point, Vector2 pivotPoint);
  void SetAnchorPoint(Vector2 point) { SetAnchorPoint(point, point); }

  // Size of a root's area: set by the canvas that owns it.
  void SetRootArea(Vector2 size) { rootArea_ = size; }

  // Parent-space layout calculations, used by the renderer's top-down walk so the tree is not
  // climbed once per object.
  static Rect RectIn(const RectTransform& t, const Rect& parentRect);
  static Affine2 LocalMatrixIn(const RectTransform& t, const Rect& parentRect);

 private:
  GameObject* owner_;
  Vector2 rootArea_{};
};

}  // namespace engine
