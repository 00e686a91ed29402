#pragma once

#include <vector>

#include "data/TileData.h"
#include "frame/DynamicScroll.h"

namespace emberglen {

class PopupTileSelect;

// The chooser's grid of built-in tiles in table order, closed by a card announcing more.
class TileListScroll : public DynamicScroll<TileData> {
 public:
  static constexpr const char* kButtonTemplate = "TileSelectButton";
  static constexpr const char* kPlaceholderTemplate = "TileListPlaceholder";

  // The chooser the list belongs to.
  PopupTileSelect* popupTileSelect = nullptr;
  std::vector<TileData> tileDataList;

  // The first call fills the list from the tile table; later ones only refresh its items.
  void SetTileList();

  // Registers the button and placeholder templates.
  static void RegisterTemplates();

 private:
  bool filled_ = false;
};

}  // namespace emberglen
