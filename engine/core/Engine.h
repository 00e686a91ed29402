#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/render/UnseenFrameRenderer.h"

namespace engine {

struct EngineOptions {
  Platform::Config platform;
  std::optional<uint64_t> seed;  // none: seeded from the system
  int targetFrameRate = 50;
  Color clearColor = Color::black();
};

// Owns the running game: backend, object tree, routines and engine systems, and steps frames.
//
// One frame: time advances; work posted from other threads runs; PreUpdate systems; Start for new
// behaviours; FixedUpdate on the fixed step; Update; routines resume; Update systems (tweens);
// LateUpdate; LateUpdate systems (layout); drawing; end-of-frame routines; removals; scene load.
class Engine {
 public:
  Engine(std::unique_ptr<Backend> backend, const EngineOptions& options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  void Step();
  // Steps frames at the target frame rate until quit (or `maxFrames`, when given), dispatching
  // input between frames as it arrives. Returns the process exit code.
  int Run(std::optional<int> maxFrames = std::nullopt);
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
  void CheckPause();
  void Shutdown();

  EngineOptions options_;
  std::shared_ptr<void> lifetime_ = std::make_shared<char>(0);
  std::unique_ptr<Backend> backend_;
  // What frames nobody sees draw through (Backend::showsEveryFrame); what they draw may keep it.
  UnseenFrameRenderer unseenFrames_;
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
  bool quitRequested_ = false;
  bool paused_ = false;
  bool shutDown_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
