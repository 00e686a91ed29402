/*
 * Turns anchors, pivot, offset and size into rectangles and matrices. Nothing is cached: each
 * query climbs the parents up to the root, whose parent rectangle is the root area, so changed
 * fields take effect at once. The static pair works from a parent rectangle passed in, and the
 * member queries feed it their own.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Rect RectTransform::RectIn(const RectTransform& t, const Rect& parentRect) {
  const Vector2 span = Vector2::Scale(parentRect.size(), t.anchorMax - t.anchorMin);
  // Parent 200 wide, anchors 0.25 to 0.75 and sizeDelta 20: span 100, size 120. With equal anchors
  // the span is zero and sizeDelta is the size.
  const Vector2 size = span + t.sizeDelta;
  return {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalMatrixIn(const RectTransform& t, const Rect& parentRect) {
  const Vector2 anchorLo = parentRect.min() + Vector2::Scale(parentRect.size(), t.anchorMin);
  const Vector2 anchorHi = parentRect.min() + Vector2::Scale(parentRect.size(), t.anchorMax);
  const Vector2 reference = anchorLo + Vector2::Scale(anchorHi - anchorLo, t.pivot);
  Affine2 m = Affine2::ScaleRotate(t.localScale, t.localRotation);
  m.tx = reference.x + t.anchoredPosition.x;
  m.ty = reference.y + t.anchoredPosition.y;
  return m;
}

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = parent()) return p->rect();
  return {0.f, 0.f, rootArea_.x, rootArea_.y};
}

Rect RectTransform::rect() const { return RectIn(*this, parentRect()); }

Vector2 RectTransform::anchorReferencePoint() const {
  const Rect pr = parentRect();
  const Vector2 lo = pr.min() + Vector2::Scale(pr.size(), anchorMin);
  const Vector2 hi = pr.min() + Vector2::Scale(pr.size(), anchorMax);
  return lo + Vector2::Scale(hi - lo, pivot);
}

Affine2 RectTransform::localMatrix() const { return LocalMatrixIn(*this, parentRect()); }

Affine2 RectTransform::worldMatrix() const {
  Affine2 m = localMatrix();
  // Each parent goes on the left, so it applies after everything below it.
  for (const RectTransform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

Rect RectTransform::worldRect() const {
  return TransformedBounds(worldMatrix(), rect());
}

Vector2 RectTransform::worldScale() const {
  Vector2 s = localScale;
  for (const RectTransform* p = parent(); p; p = p->parent()) s = Vector2::Scale(s, p->localScale);
  return s;
}

void RectTransform::SetSize(Vector2 size) {
  const Rect pr = parentRect();
  sizeDelta = size - Vector2::Scale(pr.size(), anchorMax - anchorMin);
}

void RectTransform::Stretch(Vector2 inset) {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  anchoredPosition = {};
  // Inset 10 in a parent 200 wide gives 180, with equal margins when the pivot is centred.
  sizeDelta = inset * -2.f;
}

void RectTransform::SetAnchorPoint(Vector2 point, Vector2 pivotPoint) {
  // Read before the anchors change, because the size depends on them.
  const Vector2 keep = size();
  anchorMin = anchorMax = point;
  pivot = pivotPoint;
  sizeDelta = keep;
}

}  // namespace engine
