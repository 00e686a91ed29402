#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace emberglen {

// The title art shared by the title scene and the title loading panel, so the switch from the
// title shows no seam: a dusk-to-ember sky over four faint lanes with falling tiles and embers,
// and the edition's name in the player's language.
class TitleBackdrop {
 public:
  static constexpr float kTitleSize = 170.f;
  // Where the title sits, from the centre of the screen.
  static constexpr engine::Vector2 kTitlePosition{0.f, 420.f};

  // The sky, lanes, tiles and embers, stretched over `parent`.
  static void Build(engine::GameObject* parent);
  // The game's title (a TitleText label) centred on `position`, with the ember rule under it.
  static engine::Text* GameTitle(engine::GameObject* parent, engine::Vector2 position);
  // A centred label for hints and small print, without touch.
  static engine::Text* Caption(engine::GameObject* parent, const char* name, engine::Vector2 position,
                               engine::Vector2 size, float fontSize, engine::Color color);
};

}  // namespace emberglen
