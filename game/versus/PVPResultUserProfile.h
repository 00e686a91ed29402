#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

class CustomizeTileUI;
class PVPUserProfile;

// One place of the versus result: the player of that place with the place's jewels.
class PVPResultUserProfile : public engine::Behaviour {
 public:
  static constexpr const char* kStillGamingKey = "Popup_Pvp_Game_Result_Still_Gaming";

  CustomizeTileUI* customizedImage = nullptr;
  engine::Image* backgroundImage = nullptr;
  engine::Image* tileImage = nullptr;
  engine::Text* textScore = nullptr;
  engine::Text* textName = nullptr;
  engine::Text* textRankReward = nullptr;
  std::shared_ptr<engine::Sprite> myBackground;
  std::shared_ptr<engine::Sprite> otherBackground;

  // An opponent still playing when the result was decided shows so instead of a score. Without a
  // design of any kind the row keeps its previous picture and name.
  void SetProfile(const PVPUserProfile& profile, int rank);
};

}  // namespace emberglen
