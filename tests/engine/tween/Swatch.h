#pragma once

#include "engine/ui/Graphic.h"

namespace engine::test {

// A graphic that draws nothing: tweens only need its colour.
class Swatch : public Graphic {
 public:
  void Draw(UiDrawContext& /*context*/) override {}
};

}  // namespace engine::test
