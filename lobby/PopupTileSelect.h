#pragma once

#include "frame/Popup.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace emberglen {

class CustomizeTileListScroll;
class TileListScroll;

// The tile chooser: a tab of the built-in tiles and a tab of the player's own designs, each with
// a mark for what is new on it, and the name of the design the board wears.
class PopupTileSelect : public Popup {
 public:
  // A built-in tile was newly unlocked and the tile tab has not been looked at since.
  static inline bool showTileSelectNotice = false;
  // A design slot was added and the designs tab has not been looked at since.
  static inline bool showCustomTileSelectNotice = false;

  // The built-in tab ("Tile") and the designs tab ("CustomizeTile").
  engine::Toggle* tileToggle = nullptr;
  engine::Toggle* customizeTileToggle = nullptr;
  TileListScroll* tileListScroll = nullptr;
  CustomizeTileListScroll* customizeTileListScroll = nullptr;
  engine::GameObject* tileNotice = nullptr;
  engine::GameObject* customizeTileNotice = nullptr;
  engine::Text* textTileName = nullptr;

  // Turns on the tab of the current selection and clears its flag, reports the tile advert offer
  // while an advert tile is still locked, and shows the marks. Quiet: no click.
  void SetData();
  void OnPopupShow() override;
  // Fills both lists; they keep still until the popup has grown to its size.
  void OnOpenAnimationStart() override;
  void OnOpenAnimationEnd() override;
  // A tab toggle changed: only turning on shows its list, clears its flag and clicks.
  void ChangeScrollType(engine::Toggle* toggle);
  // The tab marks from the flags, and the lobby's tile-button mark while the lobby shows.
  void SetNotice();
  // A built-in tile's localised name below 10000, else the name of design tileID % 10000.
  void ShowTileName(int tileID);
  // Closes the chooser and opens the tile editor as from the chooser.
  void OpenPopupCustomizeTile();

  // Registers the template under "PopupTileSelect" with the popup registry.
  static void RegisterTemplate();

 private:
  // Shows one tab's list and hides the other's.
  void ShowList(bool builtIn);
  void SetListsScrollable(bool scrollable);
};

}  // namespace emberglen
