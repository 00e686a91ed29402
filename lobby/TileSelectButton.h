#pragma once

#include "data/TileData.h"
#include "engine/ui/EventHandlers.h"
#include "frame/DynamicScrollItem.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

class LockUI;

// One built-in tile of the chooser: its picture, tag badge, lock and, when worn, the selection.
class TileSelectButton : public DynamicScrollItem<TileData>, public engine::ISelectHandler {
 public:
  static constexpr engine::Vector2 kSize{280.f, 420.f};

  engine::Image* imageTile = nullptr;
  engine::Image* imageTag = nullptr;
  engine::Image* imageLock = nullptr;
  LockUI* lockUI = nullptr;
  engine::GameObject* imageSelect = nullptr;
  engine::GameObject* imageCheck = nullptr;
  engine::Button* button = nullptr;
  TileData tileData;

  void SetData(const TileData& newData, int index, DynamicScroll<TileData>* parentScroll) override;
  void Refresh() override;
  // The keyboard's focus arriving brings the button into view.
  void OnSelect(engine::BaseEventData& eventData) override;
  // White and without lock when unlocked; grey with the lock picture and what is owed otherwise.
  void SetLock();
  void SetSelect();
  // A tap on the tile: selects an unlocked one, or warns how a locked one is unlocked.
  void SelectTile();
  // A tap on the lock box: an advert for an advert tile, the buy popup for a jewel tile.
  void UnlockTile();

  // Builds the button over `root`.
  static TileSelectButton* Build(engine::GameObject& root);
};

}  // namespace emberglen
