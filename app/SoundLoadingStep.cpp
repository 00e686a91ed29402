/*
 * Holds back the first scene until the sounds it needs are registered. Begin puts the step on a
 * persistent object, Start runs the coroutine, and the coroutine waits for the interface sounds
 * and then for the selected instrument's samples before it loads the scene.
 */
#include "app/SoundLoadingStep.h"

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "song/InstrumentSamples.h"
#include "song/InterfaceSounds.h"
#include "song/SampleWorker.h"

namespace emberglen::app {

void SoundLoadingStep::Begin(std::string scene) {
  engine::GameObject* holder = engine::GameObject::Create("SoundLoadingStep");
  engine::DontDestroyOnLoad(holder);
  holder->AddComponent<SoundLoadingStep>()->scene_ = std::move(scene);
}

void SoundLoadingStep::Start() { StartCoroutine(LoadThenOpen()); }

engine::Coroutine SoundLoadingStep::LoadThenOpen() {
  InterfaceSounds::Prepare();
  co_await InterfaceSounds::WaitReady();
  co_await InstrumentSamples::Instance()->WaitReady(PlayerDataManager::Instance()->GetSelectedKeyName());
  engine::SceneManager::LoadScene(scene_);
  // The object outlives scene loads, so the step has to remove it itself.
  engine::Destroy(&gameObject());
}

}  // namespace emberglen::app
