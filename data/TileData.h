#pragma once

#include <memory>
#include <string>

#include "data/TagType.h"
#include "data/UnlockType.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace emberglen {

// One tile design of the catalogue, with its pictures.
struct TileData {
  int id = 0;
  UnlockType unlock = UnlockType::Free;
  int price = 0;
  TagType tag = TagType::None;
  std::string nameEn;  // for analytics; empty when the name key is missing
  std::shared_ptr<engine::Sprite> spriteNormal;
  std::shared_ptr<engine::Sprite> spriteLong;
  engine::Color colorShadow = engine::Color::black();
};

}  // namespace emberglen
