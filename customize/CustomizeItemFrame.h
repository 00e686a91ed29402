#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace emberglen {

class CustomizeTileUI;

// The framed character that shows an item in the item popups: a soft plate with the tile-shaped
// drawing centred on it, `height` canvas units tall.
CustomizeTileUI* BuildCustomizeItemFrame(engine::GameObject* card, engine::Vector2 position, float height);

}  // namespace emberglen
