#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace emberglen {

// The pictures of the classic board, drawn from pixels at first use. Held weakly, so they go with
// the tiles that show them and never outlive the engine that made their textures.
class ClassicArt {
 public:
  static constexpr engine::Color kBoard = engine::Color::Hex(0x15132A);
  static constexpr engine::Color kBoardLane = engine::Color::Hex(0x1B1836);
  static constexpr engine::Color kDivider = engine::Color::Hex(0x3A3566);
  static constexpr engine::Color kTile = engine::Color::Hex(0xFBF8F2);
  static constexpr engine::Color kShadow = engine::Color::Hex(0x000000, 0.5f);
  static constexpr engine::Color kEmber = engine::Color::Hex(0xFF8A3D);
  static constexpr engine::Color kGlow = engine::Color::Hex(0xFFD27A);
  static constexpr engine::Color kInk = engine::Color::Hex(0x221E3F);
  static constexpr engine::Color kFail = engine::Color::Hex(0xE5484D, 0.85f);

  // White shapes, tinted by the image colour.
  static std::shared_ptr<engine::Sprite> Star();
  static std::shared_ptr<engine::Sprite> Crown();
  static std::shared_ptr<engine::Sprite> Replay();
  // Coloured pictures, shown untinted.
  static std::shared_ptr<engine::Sprite> Jewel();
  static std::shared_ptr<engine::Sprite> PresentBox();
  // The wide tile's face: a white card over the middle half of a picture twice the tile's height,
  // in proportion for one row of two columns.
  static std::shared_ptr<engine::Sprite> WideFace();
  // The start tile's face for a mode (0 Star, 1 Crown): a nine-sliced gradient card.
  static std::shared_ptr<engine::Sprite> StartFace(int modeType);
};

}  // namespace emberglen
