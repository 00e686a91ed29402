#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace emberglen::app {

// What start-up does behind its first frame, one step a frame from the moment that frame is
// presented: opens the audio device, loads and checks the tables, reads the player's record and
// starts the interface sounds and the selected instrument's samples. The title's bar shows the
// steps with the samples, and the object goes once the samples are settled.
class StartupPreparation : public engine::Behaviour {
 public:
  struct Steps {
    std::function<void()> openAudio;
    // The required tables are missing or broken; their problems have been printed.
    std::function<void()> dataMissing;
    // A scene to open once the sounds are ready, for a first scene that plays notes; empty: the
    // first scene is already open.
    std::string sceneAfterSounds;
    // A run that steps fixed time counts frames, not seconds: the sounds for `sceneAfterSounds` are
    // made before it goes on, so that scene opens on the same frame however long they take.
    bool soundsBeforeScene = false;
  };

  // On a persistent object, before the first frame.
  static void Begin(Steps steps);

  // How far the steps are, from 0 to 1, counting the samples as the last step.
  float Fraction() const;

 protected:
  void OnEnable() override;

 private:
  static constexpr int kSteps = 3;

  engine::Coroutine Prepare();

  Steps steps_;
  int done_ = 0;
  std::string instrument_;
  engine::Subscription shown_;
};

}  // namespace emberglen::app
