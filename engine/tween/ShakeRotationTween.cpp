/*
 * Turns a transform about z along a zigzag of random offsets. The constructor draws all the
 * offsets, Startup records the resting angle, and Render interpolates between neighbouring offsets
 * and adds the result to that angle.
 */
#include "engine/tween/ShakeRotationTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"

namespace engine {

ShakeRotationTween::ShakeRotationTween(RectTransform& target, float duration, float strength, int vibrato,
                                       float randomness, bool fadeOut)
    : TweenNode(duration, Ease::Linear), target_(&target), alive_(target.gameObject().aliveToken()) {
  // 10 swings per second over 0.5 s give 5 swings; very short shakes still get one.
  const int swings = std::max(1, static_cast<int>(std::lround(std::max(vibrato, 1) * duration)));
  const float spread = std::clamp(randomness, 0.f, 180.f);
  offsets_.reserve(swings + 2);
  offsets_.push_back(0.f);
  // Each swing heads roughly opposite the last; its projection on the one axis we turn about is
  // the offset, so no swing exceeds its amplitude.
  float direction = Random::Range(-spread, spread);
  for (int i = 0; i < swings; ++i) {
    // With strength 10 and 5 swings, fading gives amplitudes 10, 8, 6, 4 and 2.
    const float amplitude = fadeOut ? strength * static_cast<float>(swings - i) / static_cast<float>(swings) : strength;
    offsets_.push_back(amplitude * std::cos(direction * std::numbers::pi_v<float> / 180.f));
    // Without randomness the direction goes 0, 180, 360, so the cosine alternates between 1 and
    // -1.
    direction += 180.f + Random::Range(-spread, spread);
  }
  offsets_.push_back(0.f);
}

void ShakeRotationTween::Startup() { start_ = target_->localRotation; }

void ShakeRotationTween::Render(float progress, float eased, int /*loop*/) {
  if (progress <= 0.f || progress >= 1.f) {
    target_->localRotation = start_;
    return;
  }
  const float segments = static_cast<float>(offsets_.size() - 1);
  const float at = std::clamp(eased, 0.f, 1.f) * segments;
  // At eased 1 `at` equals the last index; the limit keeps index + 1 inside the list.
  const size_t index = std::min(static_cast<size_t>(at), offsets_.size() - 2);
  const float within = at - static_cast<float>(index);
  target_->localRotation = start_ + offsets_[index] + (offsets_[index + 1] - offsets_[index]) * within;
}

}  // namespace engine
