/*
 * Builds a rounded plate and, centred inside it, a box for the character drawing, both sized from
 * one height.
 */
#include "customize/CustomizeItemFrame.h"

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "frame/PopupStyle.h"
#include "game/common/CustomizeTileUI.h"

namespace emberglen {
namespace {

// A short tile's shape, which the item pictures are drawn at.
constexpr float kTileAspect = 96.f / 154.f;

}  // namespace

CustomizeTileUI* BuildCustomizeItemFrame(engine::GameObject* card, engine::Vector2 position, float height) {
  // Leaves 40 units at each side and 30 above and below: height 154 gives a 96 by 154 tile on a
  // 176 by 214 plate.
  const engine::Vector2 plateSize{height * kTileAspect + 80.f, height + 60.f};
  engine::GameObject* plate = PopupStyle::Box("ItemPlate", card, position, plateSize);
  PopupStyle::Rounded(plate, 40, Palette::Get(Hue::Chip));
  engine::GameObject* tile = PopupStyle::Box("Item", plate, {0.f, 0.f}, {height * kTileAspect, height});
  return CustomizeTileUI::Create(tile, "Picture");
}

}  // namespace emberglen
