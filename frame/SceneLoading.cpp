/*
 * Covers a scene switch with a full-screen panel and clears it again. Both fades are coroutines
 * that look up their panel by type, activate it and step its alpha once per frame to the end
 * value. FadeOut leaves the panel active and opaque, and FadeIn is what deactivates it.
 */
#include "frame/SceneLoading.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace emberglen {
namespace {

constexpr int kTitlePanel = 2;

float MoveTowards(float value, float target, float step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

engine::CanvasGroup* SceneLoading::Panel(int type) const {
  switch (type) {
    case 1:
      return defaultPanel;
    case 2:
      return titlePanel;
    case 3:
      return tutorialGamePlayPanel;
    default:
      return nullptr;
  }
}

engine::Coroutine SceneLoading::FadeOut(int type) {
  engine::CanvasGroup* panel = Panel(type);
  if (!panel) co_return;
  panel->gameObject().SetActive(true);
  // At 1 the loop below is skipped, so a title fade completes without waiting a frame.
  panel->alpha = type == kTitlePanel ? 1.f : 0.f;
  while (panel->alpha < 1.f) {
    // With fadeDuration 0.5 and a frame of 0.02 s, alpha moves by 0.04, about 25 frames in all.
    panel->alpha = MoveTowards(panel->alpha, 1.f, engine::Time::deltaTime() / fadeDuration);
    co_await engine::NextFrame{};
  }
}

engine::Coroutine SceneLoading::FadeIn(int type) {
  engine::CanvasGroup* panel = Panel(type);
  if (!panel) co_return;
  panel->gameObject().SetActive(true);
  panel->alpha = 1.f;
  while (panel->alpha > 0.f) {
    panel->alpha = MoveTowards(panel->alpha, 0.f, engine::Time::deltaTime() / fadeDuration);
    co_await engine::NextFrame{};
  }
  panel->gameObject().SetActive(false);
}

}  // namespace emberglen
