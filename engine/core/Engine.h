#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameGrid.h"
#include "engine/core/PresentLog.h"
#include "engine/core/VsyncProbe.h"
#include "engine/core/World.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameRecorder.h"

namespace engine {

struct EngineOptions {
  Platform::Config platform;
  std::optional<uint64_t> seed;  // none: seeded from the system
  // Scenes change it (Time::SetTargetFrameRate); on the desktop it caps the pace only where the
  // display gives none (no vsync and no refresh reported).
  int targetFrameRate = 50;
  // Desktop: frames a second on the precise timer, whatever the display does. None: the display's
  // vsync, else its refresh on the timer.
  std::optional<int> paceFrameRate;
  // Where to write, at shutdown, one JSON line of the intervals between presents; empty: nowhere.
  std::filesystem::path frameLogPath;
  Color clearColor = Color::black();
};

// Owns the running game: backend, object tree, routines and engine systems, and steps frames.
//
// One frame: time advances; work posted from other threads runs; PreUpdate systems; Start for new
// behaviours; FixedUpdate on the fixed step; Update; routines resume; Update systems (tweens);
// LateUpdate; LateUpdate systems (layout); drawing; end-of-frame routines; removals; scene load.
// Drawing is recorded first, and drawn and presented only when it differs from what is on screen.
//
// On the desktop, Run paces frames by the display: vsync where presents are found to wait for it,
// else a precise timer at the display's refresh (or at the explicit pace, or the scene's target
// where the refresh is unknown). When a frame changed nothing and nothing needs frames (a playing
// tween, a timed or per-frame routine, posted work, input, a FrameRequests call), the loop rests:
// it waits for an event, or for the earliest moment a routine or request named.
class Engine {
 public:
  Engine(std::unique_ptr<Backend> backend, const EngineOptions& options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  void Step();
  // Steps frames at the pace until quit (or `maxFrames`, when given: those count frames, so the
  // loop does not rest), dispatching input between frames as it arrives. Returns the exit code.
  int Run(std::optional<int> maxFrames = std::nullopt);
  // Whether the last frame was drawn and presented (it showed something new, or had to).
  bool drewLastFrame() const { return drewLastFrame_; }
  // After a frame: when the loop may rest until, on the backend's clock; none when the next frame
  // is needed at the pace.
  std::optional<double> RestUntil() const;
  void Quit() { quitRequested_ = true; }
  // Writes a PNG of frame `frame` (counted by Time::frameCount) once it is drawn.
  void ScheduleScreenshot(int frame, std::filesystem::path pngPath);
  // Writes a PNG of the next frame as it is drawn, then tells `done` whether it was written.
  void CaptureNextFrame(std::filesystem::path pngPath, std::function<void(bool)> done);
  bool quitRequested() const { return quitRequested_ || backend_->quitRequested(); }

  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  Backend& backend() { return *backend_; }
  World& world() { return world_; }
  CoroutineScheduler& routines() { return routines_; }
  const EngineOptions& options() const { return options_; }
  // Expires when this engine is destroyed: things that outlive it (cached sprites) check it
  // before handing anything back to its backend.
  std::weak_ptr<void> lifetime() const { return lifetime_; }

 private:
  enum class Pacing { Stepped, Probing, Vsync, Timer };

  void CheckPause();
  void Shutdown();
  void Draw();
  void Presented(double at);
  void ChoosePacing();
  double TimerPeriod() const;
  void WaitForNextFrame();
  void WaitUntil(double deadline);
  void Rest(double until);
  void WriteFrameLog() const;

  EngineOptions options_;
  std::shared_ptr<void> lifetime_ = std::make_shared<char>(0);
  std::unique_ptr<Backend> backend_;
  FrameRecorder recorder_;
  CoroutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  World world_;
  int screenshotFrame_ = -1;
  std::filesystem::path screenshotPath_;
  struct Capture {
    std::filesystem::path pngPath;
    std::function<void(bool)> done;
  };
  std::vector<Capture> captures_;
  double lastFrameStart_ = 0.0;
  double fixedAccumulator_ = 0.0;
  Pacing pacing_ = Pacing::Stepped;
  double refreshRate_ = 0.0;
  std::optional<VsyncProbe> probe_;
  FrameGrid grid_;
  PresentLog presentLog_;
  double lastPresent_ = 0.0;
  double rested_ = 0.0;
  std::optional<double> requestedWake_;
  bool drewLastFrame_ = false;
  bool inputArrived_ = false;
  bool inputWhileWaiting_ = false;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool shutDown_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
