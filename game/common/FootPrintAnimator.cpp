/*
 * Swings the glow's alpha between 0.2 and 1.0 on a sine of about one second per cycle while the
 * flag is set.
 */
#include "game/common/FootPrintAnimator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace emberglen {

namespace {
constexpr std::string_view kGlowStart = "glowStart";
constexpr float kIdleAlpha = 0.55f;
}  // namespace

void FootPrintAnimator::SetBool(std::string_view parameter, bool value) {
  if (parameter != kGlowStart) return;
  glowStart_ = value;
  // Setting or clearing the flag restarts the wave and resets the alpha, so a pulse begins near
  // its middle value and a cleared glow rests at the idle one.
  phase_ = 0.f;
  if (glow) glow->color.a = kIdleAlpha;
}

bool FootPrintAnimator::GetBool(std::string_view parameter) const { return parameter == kGlowStart && glowStart_; }

void FootPrintAnimator::Update() {
  if (!glowStart_ || !glow) return;
  phase_ += engine::Time::deltaTime() * 6.f;
  glow->color.a = 0.6f + 0.4f * std::sin(phase_);
}

}  // namespace emberglen
