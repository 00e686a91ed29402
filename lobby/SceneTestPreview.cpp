/*
 * Turns the path in chartFile, which must be set before the scene loads, into a bare SongData that
 * Start previews.
 */
#include "lobby/SceneTestPreview.h"

#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "lobby/LobbySongButton.h"

namespace emberglen {

void SceneTestPreview::Register() { engine::SceneManager::Register(kSceneName, Build); }

void SceneTestPreview::Build() {
  auto song = std::make_shared<SongData>();
  song->chartFile = chartFile;
  // A path ending in dawn.json gives the name dawn.
  song->songJsonName = chartFile.stem().string();
  engine::GameObject::Create("TestPreview")->AddComponent<SceneTestPreview>()->song_ = std::move(song);
}

void SceneTestPreview::Start() { LobbySongButton::StartPreview(*song_); }

}  // namespace emberglen
