/*
 * Converts between a colour and three sliders, in red, green, blue order. An unset slider is
 * skipped when writing and reads as 0.
 */
#include "customize/ColorSlider.h"

#include "engine/ui/Slider.h"

namespace emberglen {

void ColorSlider::SetColorSlider(const engine::Color& color) {
  const float channels[3] = {color.r, color.g, color.b};
  for (size_t i = 0; i < sliders.size(); ++i) {
    if (sliders[i]) sliders[i]->SetValueWithoutNotify(channels[i]);
  }
}

engine::Color ColorSlider::GetColor() const {
  const auto channel = [this](size_t i) { return sliders[i] ? sliders[i]->value() : 0.f; };
  return {channel(0), channel(1), channel(2), 1.f};
}

}  // namespace emberglen
