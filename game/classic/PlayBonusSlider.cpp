/*
 * Fills the play-bonus meter, either at once or by a coroutine that eases the bar toward the
 * points. The texts and glow change at once in both cases.
 */
#include "game/classic/PlayBonusSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/PlayBonus.h"

namespace emberglen {

void PlayBonusSlider::SetData(int point, bool isAnimation) {
  // An older rise would keep pulling the bar toward its own target.
  if (rise_) StopCoroutine(rise_);
  rise_ = {};
  if (slider) {
    if (isAnimation && gameObject().activeInHierarchy()) {
      rise_ = StartCoroutine(Rise(static_cast<float>(point)));
    } else {
      slider->SetValue(static_cast<float>(point));
    }
  }
  if (currentStateText) currentStateText->text = point >= kShownPointLimit ? "99+" : std::to_string(point);
  if (goalText) goalText->text = "/" + std::to_string(PlayBonus::canGetBonusValue);
  canReceive = PlayBonus::CanReceiveBonus();
  if (canReceiveGlow) canReceiveGlow->SetActive(canReceive);
}

engine::Coroutine PlayBonusSlider::Rise(float point) {
  while (slider->value() < slider->maxValue() && std::fabs(slider->value() - point) > 0.01f) {
    // Closes a share of the remaining gap each frame: 4 percent at 0.02 seconds. It slows near the
    // target and never quite lands, hence the 0.01 limit and the final set.
    slider->SetValue(engine::math::Lerp(slider->value(), point, kRiseRate * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
  }
  slider->SetValue(std::min(slider->maxValue(), point));
  rise_ = {};
}

}  // namespace emberglen
