#pragma once

#include <memory>
#include <optional>

#include "data/Difficulty.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emberglen {

class SongData;
class TierUI;

// One song card as the lobby list shows it: number, name, composer, difficulty badge, best tier
// and a play button that starts the song. The result screen shows one as its recommendation.
// (The list's lock box, preview, favourite and rank parts come with the lobby's list.)
class LobbySongButton : public engine::Behaviour {
 public:
  std::shared_ptr<SongData> songData;
  engine::Text* textNumber = nullptr;
  engine::Text* textSongName = nullptr;
  engine::Text* textComposer = nullptr;
  engine::Image* imageDifficulty = nullptr;
  engine::Text* textDifficulty = nullptr;
  engine::Text* textRankChange = nullptr;
  TierUI* tierUI = nullptr;
  engine::Button* playButton = nullptr;

  // `rank` -1 shows the catalogue number; a chart position shows its place and, when not 0, the
  // change since the last chart.
  void SetData(std::shared_ptr<SongData> song, int rank, std::optional<int> rankChange);
  void Refresh();
  // Starts a classic run of the song.
  void OnPressPlayGame();

  // The badge colour of each difficulty.
  static engine::Color DifficultyColor(Difficulty difficulty);

  // A card of 900 x 210 canvas units under `parent`.
  static LobbySongButton* Create(engine::GameObject* parent);

 private:
  int rank_ = -1;
  std::optional<int> rankChange_;
};

}  // namespace emberglen
