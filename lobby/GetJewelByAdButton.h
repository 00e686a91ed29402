#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace emberglen {

// The lobby's get-jewels-by-ad button on its own screen layer: a pill like the jewel counter with
// the jewels a video grants and a badge of the videos left today. Greyed and deaf to touches once
// today's views are used up.
class GetJewelByAdButton : public engine::Behaviour {
 public:
  static constexpr float kDisabledAlpha = 0.3f;

  engine::Text* jewelAmountText = nullptr;
  engine::Text* remainCountText = nullptr;
  engine::GameObject* remainCount = nullptr;
  engine::CanvasGroup* canvas = nullptr;

  // Builds the button filling `slot`. It shows its state from its first run on (the screen overlays
  // are made before the player record is), and again whenever the overlays ask.
  static GetJewelByAdButton* Create(engine::GameObject* slot);

  void SetButton();
  // The tap: a video for jewels, while today's views last.
  void ViewRewardAD();
  // After the video: the jewels (granted by the ad poll before this runs) fly to the counter, and
  // the view is counted.
  void GainEffect();

 protected:
  void Start() override;

 private:
  engine::Subscription refresh_;
};

}  // namespace emberglen
