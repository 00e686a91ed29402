/*
 * Turns a tween's linear progress into eased progress, one stateless formula per curve.
 * EvaluateEase settles both ends itself, leaving the formulas the values between, and derives all
 * three bounce curves from OutBounce.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOutBack halves each side's height, so it needs this larger constant (about 2.595) to swing as
// far past the ends as InBack does, about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature that meet at 1, since n is d squared; t must lie in [0, 1].
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    // Re-centres t on this arc's low point: 0.5 becomes about -0.045, giving 0.765625.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // Beyond the ends the Circ curves would take roots of negative numbers.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InCirc:
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    case Ease::InBack:
      // Goes negative early on, about -0.088 at t = 0.5, so callers must accept results outside
      // [0, 1].
      return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1.f + (kBack + 1.f) * std::pow(t - 1.f, 3.f) + kBack * std::pow(t - 1.f, 2.f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                      : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) / 2.f;
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
      // 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value outside the enum's names, which plays as linear.
  return t;
}

}  // namespace engine
