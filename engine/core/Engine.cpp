#include "engine/core/Engine.h"

#include <cassert>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend, const EngineOptions& options)
    : options_(options), backend_(std::move(backend)), unseenFrames_(backend_->renderer()), previous_(gEngine) {
  gEngine = this;
  Time::Reset();
  Time::SetTargetFrameRate(options.targetFrameRate);
  Input::Reset();
  SceneManager::Reset();
  Random::InitState(options.seed ? *options.seed : std::random_device{}());
  Platform::Init(options.platform, *backend_);
  Log::OpenFile(Platform::dataFolder() / "emberglen.log");
  // The old instance's pending changes land before the new store reads the file.
  Preferences::Close();
  Preferences::Open(backend_->OpenPreferenceStore(Platform::dataFolder() / "preferences.db"));
  lastFrameStart_ = backend_->Seconds();
}

Engine::~Engine() {
  Shutdown();
  gEngine = previous_;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  world_.BroadcastQuit();
  world_.DestroyAll();
  Resources::ClearCache();  // cached sprites hold textures of this engine's renderer
  Preferences::Close();  // keeps whatever the quit handlers left unsaved
  Log::CloseFile();
  MainThread::Clear();
  Input::Reset();
  Platform::Shutdown();
}

Engine& Engine::Get() {
  assert(gEngine && "no running engine");
  return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

void Engine::CheckPause() {
  const bool paused = backend_->paused();
  if (paused == paused_) return;
  paused_ = paused;
  world_.BroadcastPause(paused);
}

void Engine::Step() {
  const double now = backend_->Seconds();
  Time::BeginFrame(backend_->FrameDelta(now - lastFrameStart_));
  lastFrameStart_ = now;

  backend_->PumpEvents(0.0);
  CheckPause();
  MainThread::RunPosted();
  for (auto& s : systems_) s->PreUpdate();

  world_.RunStart();
  fixedAccumulator_ += Time::deltaTime();
  Time::SetInFixedStep(true);
  while (fixedAccumulator_ + 1e-6 >= Time::fixedDeltaTime) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    world_.RunFixedUpdate();
  }
  Time::SetInFixedStep(false);
  world_.RunUpdate();
  routines_.ResumeFrame();
  for (auto& s : systems_) s->Update();
  world_.RunLateUpdate();
  for (auto& s : systems_) s->LateUpdate();

  const bool seen = backend_->showsEveryFrame() || Time::frameCount() == screenshotFrame_ || !captures_.empty();
  IRenderer& renderer = seen ? backend_->renderer() : unseenFrames_;
  renderer.BeginFrame(options_.clearColor);
  for (auto& s : systems_) s->Render(renderer);
  if (Time::frameCount() == screenshotFrame_) {
    // Read back before presenting: after a present the back buffer's contents are undefined.
    if (renderer.CaptureScreen(screenshotPath_)) Log::Info("screenshot written to " + screenshotPath_.string());
    screenshotFrame_ = -1;
  }
  std::vector<Capture> captures = std::exchange(captures_, {});
  for (Capture& capture : captures) capture.done(renderer.CaptureScreen(capture.pngPath));
  renderer.EndFrame();

  routines_.ResumeEndOfFrame();
  Input::EndFrame();
  world_.FlushDestroyed();
  SceneManager::ApplyPendingLoad();
}

void Engine::CaptureNextFrame(std::filesystem::path pngPath, std::function<void(bool)> done) {
  captures_.push_back({std::move(pngPath), std::move(done)});
}

void Engine::ScheduleScreenshot(int frame, std::filesystem::path pngPath) {
  screenshotFrame_ = frame;
  screenshotPath_ = std::move(pngPath);
}

int Engine::Run(std::optional<int> maxFrames) {
  int frames = 0;
  while (!quitRequested() && (!maxFrames || frames < *maxFrames)) {
    Step();
    ++frames;
    if (backend_->stepsFixedTime()) continue;  // stepped time only moves with frames
    // Input that arrives before the next frame is due is handled the moment it arrives.
    const double due = lastFrameStart_ + 1.0 / Time::targetFrameRate();
    for (double left = due - backend_->Seconds(); left > 0.0 && !quitRequested();
         left = due - backend_->Seconds()) {
      backend_->PumpEvents(left);
    }
  }
  Shutdown();
  return 0;
}

}  // namespace engine
