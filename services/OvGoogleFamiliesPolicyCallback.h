#pragma once

#include "engine/core/Behaviour.h"

namespace emberglen {

// The title scene's completion action of the age gate: the ads may start only once the player's
// age is settled, since the age picks the ad units and the content rating.
class OvGoogleFamiliesPolicyCallback : public engine::Behaviour {
 public:
  void AdmobInit();
};

}  // namespace emberglen
