#pragma once

#include "data/RewardInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace emberglen {

class CustomizeItemIcon;

// One reward line of the present-box and daily-spin popups: the picture of what is granted and
// its count. Each icon is optional and shows only for its reward type.
class RewardUI : public engine::Behaviour {
 public:
  engine::Image* tileIcon = nullptr;
  CustomizeItemIcon* customizeItemIcon = nullptr;
  // The character the design item is drawn on, behind it: an eye or a lip alone reads as nothing.
  engine::Image* customizeItemBody = nullptr;
  engine::Image* itemIcon = nullptr;
  engine::Text* countText = nullptr;

  void SetRewardUI(const RewardInfo& rewardInfo);
};

}  // namespace emberglen
