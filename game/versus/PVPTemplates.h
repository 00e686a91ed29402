#pragma once

namespace engine {
class GameObject;
}

namespace emberglen {

class PVPGameBoardManager;

// The templates of the versus board: the shared tile kinds under this board's names.
class PVPTemplates {
 public:
  static constexpr const char* kTileStart = "PVPTileStart";
  static constexpr const char* kTileSongClear = "PVPTileSongClear";
  static constexpr const char* kTileNormal = "PVPTileNormal";
  static constexpr const char* kTileLong = "PVPTileLong";
  static constexpr const char* kTileNormalBig = "PVPTileNormalBig";
  static constexpr const char* kTileLongBig = "PVPTileLongBig";

  static void Register();

  // The board's view inside `parent` with the versus board on it.
  static PVPGameBoardManager* CreateBoard(engine::GameObject* parent);
};

}  // namespace emberglen
