#pragma once

#include <array>

#include "frame/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace emberglen {

// The first-launch choice between two built-in tiles. Choosing one selects it, reports the
// funnel step and closes the popup; the opener's close action carries the tutorial on.
class PopupTutorialTileSelect : public Popup {
 public:
  // The two tile ids offered, fixed by the layout.
  std::array<int, 2> tutorialTileIndex{};
  // Per entry: the tile's short picture, its name and the button "TutorialTile<i>".
  std::array<engine::Image*, 2> tileImages{};
  std::array<engine::Text*, 2> tileNames{};
  std::array<engine::Button*, 2> tileButtons{};

  // Shows each entry's picture and localised name when the layout has both.
  void OnPopupShow() override;
  // Selects the tile of entry `index` (0 or 1) so that the change is always reported, reports the
  // funnel step and closes; an index outside the entries or an id not in the tile table is ignored.
  void SelectTile(int index);

  // Registers the template under "PopupTutorialTileSelect" with the popup registry.
  static void RegisterTemplate();
};

}  // namespace emberglen
