#pragma once

namespace engine {
class GameObject;
}

namespace emberglen {

class GameBoardManager;

// The templates of the classic board: every tile kind, the fail marker, the sound spot of hold
// tiles and the column divider, registered under the names the board and the divider row use.
class ClassicTemplates {
 public:
  static constexpr const char* kTileStart = "TileStart";
  static constexpr const char* kTileReStart = "TileReStart";
  static constexpr const char* kTileFail = "TileFail";
  static constexpr const char* kTileBonus = "TileBonus";
  static constexpr const char* kTilePresentBox = "TilePresentBox";
  static constexpr const char* kTileNormal = "TileNormal";
  static constexpr const char* kTileLong = "TileLong";
  static constexpr const char* kTileNormalBig = "TileNormalBig";
  static constexpr const char* kTileLongBig = "TileLongBig";
  static constexpr const char* kSoundSpot = "SoundSpot";
  static constexpr const char* kDivider = "GameLineDivider";

  static void Register();

  // The board's view inside `parent` (stretched over it): the dark background that takes touches
  // on empty space, the column dividers (GameLine) and the scrolling board (GameBoardManager).
  static GameBoardManager* CreateBoard(engine::GameObject* parent);
};

}  // namespace emberglen
