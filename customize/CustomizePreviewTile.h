#pragma once

#include "data/CustomizedTileData.h"
#include "frame/DynamicScrollItem.h"

namespace emberglen {

class CustomizeTileUI;

// One of the player's designs in the editor's row.
class CustomizePreviewTile : public DynamicScrollItem<CustomizedTileData> {
 public:
  static constexpr const char* kTemplateName = "CustomizePreviewTile";

  CustomizeTileUI* customizeTile = nullptr;

  void SetData(const CustomizedTileData& newData, int index, DynamicScroll<CustomizedTileData>* parentScroll) override;
  // Draws the design as the record holds it now.
  void Refresh() override;
  // The row moves to this design, animated.
  void OnClick();

  static void RegisterTemplate();
};

}  // namespace emberglen
