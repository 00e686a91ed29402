#pragma once

#include "data/CustomizedTileData.h"
#include "engine/ui/EventHandlers.h"
#include "frame/DynamicScrollItem.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace emberglen {

class CustomizeTileUI;

// One of the player's designs in the chooser, at list position `index`: its tile number is
// 10000 + index.
class CustomTileSelectButton : public DynamicScrollItem<CustomizedTileData>, public engine::ISelectHandler {
 public:
  static constexpr engine::Vector2 kSize{280.f, 470.f};

  CustomizeTileUI* customizeTile = nullptr;
  engine::GameObject* imageSelect = nullptr;
  engine::GameObject* imageCheck = nullptr;
  engine::Button* button = nullptr;
  engine::Button* editButton = nullptr;

  void SetData(const CustomizedTileData& newData, int index, DynamicScroll<CustomizedTileData>* parentScroll) override;
  void Refresh() override;
  // The keyboard's focus arriving brings the button into view.
  void OnSelect(engine::BaseEventData& eventData) override;
  void SelectTile();
  // Opens the tile editor at this design.
  void OpenCustmoizePopup();

  int TileID() const;
  static CustomTileSelectButton* Build(engine::GameObject& root);
};

}  // namespace emberglen
