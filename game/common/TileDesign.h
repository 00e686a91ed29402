#pragma once

#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace emberglen {

class CustomizeTileUI;
struct CustomizedTileData;

// Which worn item of a player-made design gives hold tiles their picture: the lip on the classic and
// versus boards, the bottom cloth on the speed-challenge board.
enum class LongPictureItem { Lip, ClothBottom };

// What the selected tile design brings to the board's tiles. Catalogue designs (ids below
// kFirstPlayerDesignId) carry their own pictures; player-made designs pick theirs by the items
// they wear.
class TileDesign {
 public:
  static constexpr int kFirstPlayerDesignId = 10000;

  static bool IsPlayerDesign(int id) { return id >= kFirstPlayerDesignId; }
  static bool IsPlayerDesignSelected();
  // The selected player-made design, or none (a catalogue design, or a number no design has).
  static const CustomizedTileData* SelectedPlayerDesign();
  // Shows `view` drawing the selected player design when there is one, else hides it. Returns
  // whether it shows.
  static bool ShowSelectedPlayerDesign(CustomizeTileUI* view);

  // The short tile's picture: the catalogue design's spriteNormal. None for a player design (its
  // own view shows it) or a design the table lacks.
  static std::shared_ptr<engine::Sprite> NormalPicture();
  // The hold tile's picture: the catalogue design's spriteLong, or for a player design the entry of
  // the long-tile picture table at the longTileNum of the item it wears as `from`. None when there is
  // no such entry.
  static std::shared_ptr<engine::Sprite> LongPicture(LongPictureItem from);
  // The wide tile's shadow colour: the catalogue design's colorShadow, or for a player design the
  // shadow colour table's entry at its top cloth's id. None when there is no such entry.
  static std::optional<engine::Color> ShadowColor();
  // The shadow colour of a player design: the shadow colour table's entry at its top cloth's id.
  static std::optional<engine::Color> ShadowColor(const CustomizedTileData& design);
};

}  // namespace emberglen
