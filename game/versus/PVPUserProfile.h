#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "data/CustomizedTileData.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

class CustomizeTileUI;
struct TileData;

// One player's slot of a versus match, the player's own or a simulated opponent's: the card with
// the player's design, name and score, and the overlays of an empty slot and of a player who is out.
// An opponent scores what it is given a moment later, on the game's clock, unless it drops out.
class PVPUserProfile : public engine::Behaviour {
 public:
  static constexpr float kStartGameOverPercentage = 0.5f;

  bool isGameOver = false;
  bool isMyProfile = false;
  int currentScore = 0;
  // Chance in percent that an opponent drops out at each scoring event.
  float gameOverPercentage = kStartGameOverPercentage;
  std::optional<CustomizedTileData> customizedTileData;
  // The catalogue design of the player's own slot; the tables own it.
  const TileData* tileData = nullptr;

  engine::GameObject* waitingPanel = nullptr;
  engine::GameObject* profilePanel = nullptr;
  engine::GameObject* gameOverPanel = nullptr;
  CustomizeTileUI* customizedImage = nullptr;
  engine::Image* backgroundImage = nullptr;
  engine::Image* tileImage = nullptr;
  engine::Text* textScore = nullptr;
  engine::Text* textName = nullptr;
  std::shared_ptr<engine::Sprite> myBackground;
  std::shared_ptr<engine::Sprite> otherBackground;

  // An empty slot waiting for a player.
  void ResetProfile();
  // The player's own slot, with the selected design.
  void SetMyProfileData();
  // An opponent wearing `customizedData`.
  void SetProfileData(const CustomizedTileData& customizedData);
  void SetMyScore(int score);
  // An opponent's share of a scoring event: it drops out (gameOverPercentage %) or scores `score`
  // `delay` seconds later. Nothing for a player who is out.
  void AddUserScore(int score, float delay);
  void IncreaseGameOverPercentage(float increaseValue);
  void GameOver();

  // Points given to an opponent and not yet shown.
  size_t pendingScoreCount() const { return pendingCount_; }

 protected:
  void Update() override;

 private:
  struct PendingScore {
    double due = 0.;
    int score = 0;
  };
  // Far more than can wait at once: an opponent waits at most 0.13 s for a point, and a frame
  // brings at most a few scoring events.
  static constexpr size_t kMaxPending = 32;

  void ShowCard(bool mine);
  void ShowScore();
  void Score(int score);

  std::array<PendingScore, kMaxPending> pending_{};
  size_t pendingCount_ = 0;
};

}  // namespace emberglen
