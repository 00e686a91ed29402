#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace emberglen {

class LockUI;
class SongData;

// A new song's card in the updated-songs popup. It works as the list's song card does, without a
// tag, tier or rank, and keeps its play button in view while the song is locked; it reports its
// runs and unlocks as the popup's and redraws only itself.
class UpdateSongButton : public engine::Behaviour {
 public:
  static constexpr float kCardWidth = 300.f;
  static constexpr float kCardHeight = 640.f;

  std::shared_ptr<SongData> songData;

  engine::Text* textNumber = nullptr;
  engine::GameObject* lockedBackground = nullptr;
  engine::Text* textSongName = nullptr;
  engine::Text* textComposer = nullptr;
  engine::Image* imageDifficulty = nullptr;
  engine::Text* textDifficulty = nullptr;
  LockUI* lockUI = nullptr;
  engine::GameObject* lockImage = nullptr;
  engine::Toggle* favoriteToggle = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* previewPlayButton = nullptr;
  engine::Button* previewStopButton = nullptr;
  engine::Image* imagePreviewGauge = nullptr;

  void SetData(std::shared_ptr<SongData> newData);
  void Refresh();
  void SetObjectByUnlocked();
  void SetSongButton();
  void PlaySong();
  void StopSong();
  void OnPressPlayGame();
  void UnlockSong();
  void ShowUnlock();
  void ToggleFavorite(bool isOn);

  // A card of kCardWidth x kCardHeight centred at `position` in `parent`.
  static UpdateSongButton* Create(engine::GameObject* parent, const char* name, engine::Vector2 position);

 protected:
  void Update() override;

 private:
  engine::Coroutine UnlockRoutine();

  bool showingPreview_ = false;
};

}  // namespace emberglen
