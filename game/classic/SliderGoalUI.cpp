/*
 * Words a goal marker for the slider's present value and places it along the slider. SetData reads
 * the slider and keeps no link to it, so it must be called again when the value or range changes.
 */
#include "game/classic/SliderGoalUI.h"

#include <utility>

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/TextFormat.h"

namespace emberglen {

void SliderGoalUI::SetData(std::shared_ptr<engine::Sprite> sprite, int goal, const engine::Slider& slider,
                           const std::string& goalKey, const std::string& completeKey) {
  const float value = slider.value();
  const float goalValue = static_cast<float>(goal);
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (text) text->text = value < goalValue ? TextFormat::Format(texts->GetLangValue(goalKey), goal)
                                           : texts->GetLangValue(completeKey);
  if (image) image->sprite = std::move(sprite);
  // Only an exact hit pops: with a goal of 10, a step from 9 to 11 shows the reached text without
  // a pop.
  if (value == goalValue) PlayPop();

  const float span = slider.maxValue() - slider.minValue();
  // On a slider from 20 to 60 a goal of 30 lands at 10 / 40 = 0.25. An empty range would divide by
  // zero, so it puts the marker at the left end.
  const float x = span != 0.f ? (goalValue - slider.minValue()) / span : 0.f;
  engine::RectTransform& rt = gameObject().transform();
  rt.anchorMin = {x, 0.5f};
  rt.anchorMax = {x, 0.5f};
}

void SliderGoalUI::PlayPop() {
  engine::RectTransform& rt = gameObject().transform();
  if (popTween_.IsActive()) {
    popTween_.Restart();
    return;
  }
  rt.localScale = {kPopFromScale, kPopFromScale};
  // Without auto-kill the finished tween stays active, which lets the next pop restart it; the
  // link ends it with this component.
  popTween_ = engine::DOScale(rt, 1.f, kPopDuration).SetEase(engine::Ease::OutBack).SetAutoKill(false).SetLink(*this);
}

}  // namespace emberglen
