/*
 * Blinks an image four times whenever it is enabled, each round showing the colour saved in Awake
 * for 0.2 seconds and ending transparent.
 */
#include "game/common/TileFail.h"

#include "engine/ui/Image.h"

namespace emberglen {

void TileFail::Awake() {
  if (image) originColor_ = image->color;
}

void TileFail::OnEnable() { StartCoroutine(Blink()); }

engine::Coroutine TileFail::Blink() {
  co_await engine::Seconds{0.2f};
  for (int round = 0; round < 4; ++round) {
    if (round > 0) co_await engine::Seconds{0.2f};
    if (image) image->color = originColor_;
    co_await engine::Seconds{0.2f};
    if (image) image->color = engine::Color{1.f, 1.f, 1.f, 0.f};
  }
}

}  // namespace emberglen
