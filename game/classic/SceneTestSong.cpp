#include "game/classic/SceneTestSong.h"

#include <memory>

#include "data/SongData.h"
#include "engine/core/SceneManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneGame.h"

namespace emberglen {

void SceneTestSong::Register() { engine::SceneManager::Register(kSceneName, Build); }

void SceneTestSong::Build() {
  auto song = std::make_shared<SongData>();
  song->chartFile = chartFile;
  song->songJsonName = chartFile.stem().string();
  GameManager::currentSong = std::move(song);
  // A chart tried out here is no progress of the player's.
  SceneGame::Build(true);
}

}  // namespace emberglen
