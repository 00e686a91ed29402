#pragma once

namespace engine {
class GameObject;
}

namespace emberglen {

class GameBoardManager;

// The templates of the classic board: every tile kind under the names the board lays them by, with
// the classic tile classes, plus the shared pieces (fail marker, sound spot, divider).
class ClassicTemplates {
 public:
  static constexpr const char* kTileStart = "TileStart";
  static constexpr const char* kTileReStart = "TileReStart";
  static constexpr const char* kTileBonus = "TileBonus";
  static constexpr const char* kTilePresentBox = "TilePresentBox";
  static constexpr const char* kTileNormal = "TileNormal";
  static constexpr const char* kTileLong = "TileLong";
  static constexpr const char* kTileNormalBig = "TileNormalBig";
  static constexpr const char* kTileLongBig = "TileLongBig";

  static void Register();

  // The board's view inside `parent` with the classic board on it.
  static GameBoardManager* CreateBoard(engine::GameObject* parent);
};

}  // namespace emberglen
