#pragma once

#include <memory>
#include <vector>

#include "frame/Popup.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

// The jewels of the player's versus place, with the trophy of the place and the offer of a larger
// extra amount for watching a rewarded advert.
class PopupPVPReward : public Popup {
 public:
  engine::Text* textReward = nullptr;
  engine::Text* textAdReward = nullptr;
  engine::Button* adButton = nullptr;
  engine::Image* imageTrophy = nullptr;
  // One per place, from first.
  std::vector<std::shared_ptr<engine::Sprite>> spriteTrophy;
  int myRank = 0;

  void SetData(int rank);
  void RewardAdBonusJewel();

  static void RegisterTemplate();

 private:
  void RewardAdCallback();
};

}  // namespace emberglen
