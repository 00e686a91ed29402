#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "frame/LoadingTextType.h"

namespace engine {
class Text;
}

namespace emberglen {

// The hint on a loading panel, in the player's language, chosen for the switch under way.
class LoadingText : public engine::Behaviour {
 public:
  // By LoadingTextType.
  std::array<std::string, 4> messageKey = {"Use_HeadPhone_Desc", "Try_Others_Desc", "PVP_Can_Play_Other_Songs_Desc",
                                           "PVP_High_Rank_More_Reward_Desc"};
  static inline LoadingTextType loadingTextType = LoadingTextType::Use_HeadPhone;
  engine::Text* text = nullptr;

  const std::string& CurrentKey() const { return messageKey[static_cast<size_t>(loadingTextType)]; }

 protected:
  // Each time its panel is shown.
  void OnEnable() override;
};

}  // namespace emberglen
