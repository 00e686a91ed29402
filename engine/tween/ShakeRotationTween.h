#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class RectTransform;

// Rocks a transform's z rotation through random swings around where it started and ends exactly
// there. The swings are drawn from engine::Random when the shake is made, so a seed replays them.
class ShakeRotationTween final : public TweenNode {
 public:
  // `vibrato`: swings per second; `randomness`: how far, in degrees, each swing's direction may
  // stray from the plain back-and-forth; `fadeOut`: swings shrink to nothing by the end.
  ShakeRotationTween(RectTransform& target, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut);

 protected:
  void Startup() override;
  void Render(float progress, float eased, int loop) override;
  bool TargetAlive() const override { return !alive_.expired(); }
  bool Targets(const void* object) const override { return object == target_; }

 private:
  RectTransform* target_;
  std::weak_ptr<void> alive_;
  std::vector<float> offsets_;  // degrees from the start; the first and last are 0
  float start_ = 0.f;
};

}  // namespace engine
