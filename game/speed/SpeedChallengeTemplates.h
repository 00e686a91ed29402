#pragma once

namespace engine {
class GameObject;
}

namespace emberglen {

class SpeedChallengeGameBoardManager;

// The templates of the speed-challenge board: the shared tile kinds under this board's names, hold
// tiles dressed from a player design's bottom cloth, one start tile without a tempo.
class SpeedChallengeTemplates {
 public:
  static constexpr const char* kTileStart = "SpeedChallengeTileStart";
  static constexpr const char* kTileReStart = "SpeedChallengeTileReStart";
  static constexpr const char* kTileNormal = "SpeedChallengeTileNormal";
  static constexpr const char* kTileLong = "SpeedChallengeTileLong";
  static constexpr const char* kTileNormalBig = "SpeedChallengeTileNormalBig";
  static constexpr const char* kTileLongBig = "SpeedChallengeTileLongBig";

  static void Register();

  // The board's view inside `parent` with the speed-challenge board on it.
  static SpeedChallengeGameBoardManager* CreateBoard(engine::GameObject* parent);
};

}  // namespace emberglen
