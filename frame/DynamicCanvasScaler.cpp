/*
 * Picks which screen dimension drives a canvas's scale and converts screen and viewport points
 * into that canvas's units. Awake caches the components the other methods read; Start copies the
 * shared reference resolution and, for dynamic canvases, subscribes SetResolution to orientation
 * events. OnDestroy ends that subscription, because the listener captures this object.
 */
#include "frame/DynamicCanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/UIManager.h"

namespace emberglen {

void DynamicCanvasScaler::Awake() {
  canvasScaler_ = GetComponent<engine::CanvasScaler>();
  panel_ = &transform();
}

void DynamicCanvasScaler::Start() {
  if (canvasScaler_) canvasScaler_->referenceResolution = UIManager::referenceResolution;
  if (!isDynamicScale) return;
  orientationListener_ = UIManager::Instance()->eventOrientation.AddListener([this](int) { SetResolution(); });
  // Fits the canvas to the current screen now instead of waiting for the first orientation event.
  SetResolution();
}

void DynamicCanvasScaler::OnDestroy() {
  // Id 0 means Start never subscribed, as when isDynamicScale is off.
  if (orientationListener_ == 0 || !UIManager::HasInstance()) return;
  UIManager::Instance()->eventOrientation.RemoveListener(orientationListener_);
  orientationListener_ = 0;
}

void DynamicCanvasScaler::SetResolution() {
  if (!canvasScaler_) return;
  canvasScaler_->matchWidthOrHeight = UIManager::IsWiderThanReference(engine::Platform::screenSize()) ? 1.f : 0.f;
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->FitRootArea();
}

engine::Vector2 DynamicCanvasScaler::CanvasSize() const {
  if (const auto* canvas = GetComponent<engine::Canvas>()) return canvas->canvasSize();
  return panel_ ? panel_->rect().size() : engine::Vector2{};
}

engine::Vector2 DynamicCanvasScaler::ScreenToCansvasPos(engine::Vector2 screenPos) const {
  const engine::Vector2 screen = engine::Platform::screenSize();
  const engine::Vector2 canvas = CanvasSize();
  // Scales each axis by its own ratio: on a 1080x1920 screen with a 540x960 canvas, pixel (270,
  // 960) becomes (135, 480).
  return {screenPos.x / screen.x * canvas.x, screenPos.y / screen.y * canvas.y};
}

engine::Vector2 DynamicCanvasScaler::ViewPortToCansvasPos(engine::Vector2 viewportPos) const {
  const engine::Vector2 canvas = CanvasSize();
  return {viewportPos.x * canvas.x, viewportPos.y * canvas.y};
}

}  // namespace emberglen
