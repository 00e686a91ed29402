#pragma once

#include "data/CustomizedTileData.h"
#include "frame/DynamicScroll.h"

namespace engine {
class GameObject;
}

namespace emberglen {

class PopupTileSelect;

// The chooser's grid of the player's designs in slot order. While the only design wears nothing,
// a block under the list invites the player to dress it.
class CustomizeTileListScroll : public DynamicScroll<CustomizedTileData> {
 public:
  static constexpr const char* kButtonTemplate = "CustomTileSelectButton";
  static constexpr float kBottomPadding = 30.f;

  PopupTileSelect* popupTileSelect = nullptr;
  // The prompt under the list; a child of the content, along its bottom edge.
  engine::GameObject* promptBlock = nullptr;

  // Fills the list from the player's designs, with the prompt when it applies.
  void SetCustomizeTileList();
  // Whether the designs are exactly one that wears no item.
  static bool ShowsPrompt();

  static void RegisterTemplates();
};

}  // namespace emberglen
