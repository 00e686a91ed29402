/*
 * Keeps a registry of enabled canvases and converts between screen pixels and canvas units. Scale
 * and size are worked out on each call from the root canvas's scaler and the current screen size,
 * so they follow a resize.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnable() {
  Registry().push_back(this);
  if (isRootCanvas()) transform().Stretch();
  FitRootArea();
}

void Canvas::FitRootArea() {
  if (isRootCanvas()) transform().SetRootArea(canvasSize());
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

bool Canvas::isRootCanvas() const {
  const GameObject* p = gameObject().parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
    // Overwrites root on the way up, so the topmost enabled canvas wins and disabled ones are
    // passed over.
    if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  }
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  const auto* scaler = root->GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFor(Platform::screenSize()) : 1.f;
}

Vector2 Canvas::canvasSize() const { return Platform::screenSize() / scaleFactor(); }

Vector2 Canvas::ScreenToCanvas(Vector2 screenPixels) const {
  const float s = scaleFactor();
  // Screen y runs down and canvas y runs up: on a screen 1920 pixels high at scale 2, pixel (100,
  // 120) becomes (50, 900).
  return {screenPixels.x / s, (Platform::screenSize().y - screenPixels.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
  const float s = scaleFactor();
  return {canvasPoint.x * s, Platform::screenSize().y - canvasPoint.y * s};
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder;
}

}  // namespace engine
