#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/MonoSingleton.h"

namespace emberglen {

struct ScreenResolution {
  int width = 0;
  int height = 0;
  bool fullScreen = true;
  int refreshRate = 60;
};

// The application's own events: the screen set at launch, saving when the app goes to the
// background or quits, a new session after a long absence, and the device's back key.
class ApplicationManager : public engine::MonoSingleton<ApplicationManager> {
 public:
  // What OnApplicationStart asked for. The engine's window already spans the size it reports, so
  // the request is kept and logged rather than applied.
  static inline ScreenResolution resolution;
  // The app came back from the background after long enough away to start a new session.
  static inline engine::Event<> onNewSessionResumed;

  // Once, when the application starts: the current screen size, full screen, 60 Hz.
  static void OnApplicationStart();

  // The back key, after a full-screen advert and before the scene: the top popup's back action
  // when it allows one, else in the lobby the question whether to quit. Returns whether it took
  // the key; it takes it whenever a popup is open, in the lobby, and during a scene switch.
  bool BackButtonControl();

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static void SaveProgress();
};

}  // namespace emberglen
