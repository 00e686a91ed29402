#pragma once

#include "data/TileData.h"
#include "frame/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace emberglen {

// Buys a jewel tile: its picture and price, and the buy button.
class PopupTileBuy : public Popup {
 public:
  engine::Image* imageTile = nullptr;
  engine::Text* textPrice = nullptr;
  engine::Button* buyButton = nullptr;
  TileData tileData;

  void SetData(const TileData& newData);
  // With enough jewels: closes, spends them, unlocks the tile and selects it; else nothing.
  void Buy();
  // The jewel balance and the jewels-for-ad button show over the popup.
  void SetCurrencyLayer() override;

  static void RegisterTemplate();
};

}  // namespace emberglen
