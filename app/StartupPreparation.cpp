#include "app/StartupPreparation.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/SoundLoadingStep.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "frame/TitleProgress.h"
#include "song/InstrumentSamples.h"
#include "song/InterfaceSounds.h"

namespace emberglen::app {
namespace {

// The game cannot run without its required tables: name what is wrong instead of failing later.
bool GameDataReady() {
  const GameDataManager& data = *GameDataManager::Instance();
  for (const std::string& problem : data.requiredTableProblems)
    std::cerr << "emberglen: game data: " << problem << "\n";
  return data.HasRequiredTables();
}

// Holds the frame until the worker has made the sounds and they are registered.
void MakeSoundsNow(const std::string& instrument) {
  while (InstrumentSamples::Instance()->IsPreparing(instrument) || InterfaceSounds::Instance()->IsPending()) {
    engine::MainThread::RunPosted();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

void StartupPreparation::Begin(Steps steps) {
  engine::GameObject* holder = engine::GameObject::Create("StartupPreparation");
  engine::DontDestroyOnLoad(holder);
  auto* preparation = holder->AddComponent<StartupPreparation>();
  preparation->steps_ = std::move(steps);
  preparation->shown_ = TitleProgress::startupFraction.Provide([preparation] { return preparation->Fraction(); });
}

float StartupPreparation::Fraction() const {
  float samples = 0.f;
  if (!instrument_.empty()) samples = InstrumentSamples::Instance()->PreparedFraction();
  return (static_cast<float>(done_) + samples) / static_cast<float>(kSteps + 1);
}

void StartupPreparation::OnEnable() { StartCoroutine(Prepare()); }

engine::Coroutine StartupPreparation::Prepare() {
  co_await engine::EndOfFrame{};
  // Before any sound is made: a clip is readied for the device installed when it is registered.
  steps_.openAudio();
  ++done_;
  co_await engine::NextFrame{};

  if (!GameDataReady()) {
    steps_.dataMissing();
    co_return;
  }
  ++done_;
  co_await engine::NextFrame{};

  InterfaceSounds::Prepare();
  instrument_ = PlayerDataManager::Instance()->GetSelectedKeyName();
  InstrumentSamples::Instance()->Prepare(instrument_);
  if (steps_.soundsBeforeScene && !steps_.sceneAfterSounds.empty()) MakeSoundsNow(instrument_);
  ++done_;
  if (!steps_.sceneAfterSounds.empty()) SoundLoadingStep::Begin(steps_.sceneAfterSounds);
  while (InstrumentSamples::Instance()->IsPreparing(instrument_)) co_await engine::NextFrame{};
  engine::Destroy(&gameObject());
}

}  // namespace emberglen::app
