#pragma once

#include <array>

#include "data/CustomizePart.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

struct CustomizedTileData;

// The drawing of a player-made design wherever one is shown (the lobby's tile icon, the board's
// tiles, the editor): a tile card with the character in its body colour and the worn items stacked
// in part order over it.
class CustomizeTileUI : public engine::Behaviour {
 public:
  engine::Image* card = nullptr;
  engine::Image* body = nullptr;
  // Indexed by CustomizePart: bottom, top, hair, eye, lip.
  std::array<engine::Image*, kCustomizePartCount> items{};

  // The body takes the design's colour; a part shows its item's picture when the design wears one
  // (id 0 is nothing worn; a lip is always worn); an item the tables lack leaves its layer empty.
  void SetData(const CustomizedTileData& design);

  // Builds the drawing stretched over a new child `name` of `parent`.
  static CustomizeTileUI* Create(engine::GameObject* parent, const char* name);
};

}  // namespace emberglen
