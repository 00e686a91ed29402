#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/FrameRequests.h"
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

// The longest rest: Update still runs now and then for what polls a clock (a day rolling over, a
// connectivity change), at a cost nobody notices.
constexpr double kMaxRestSeconds = 1.0;
// The timer's wait hands over to spinning this close to the deadline: a wait for events can
// oversleep by a millisecond, a spin cannot.
constexpr double kSpinSeconds = 0.001;
// Less than this before a rest would end is not worth a wait.
constexpr double kMinRestSeconds = 0.001;

}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend, const EngineOptions& options)
    : options_(options), backend_(std::move(backend)), recorder_(backend_->renderer()), previous_(gEngine) {
  gEngine = this;
  Time::Reset();
  Time::SetTargetFrameRate(options.targetFrameRate);
  FrameRequests::Reset();
  Input::Reset();
  SceneManager::Reset();
  Random::InitState(options.seed ? *options.seed : std::random_device{}());
  Platform::Init(options.platform, *backend_);
  Log::OpenFile(Platform::dataFolder() / "emberglen.log");
  // The old instance's pending changes land before the new store reads the file.
  Preferences::Close();
  Preferences::Open(backend_->OpenPreferenceStore(Platform::dataFolder() / "preferences.db"));
  MainThread::SetWaker([backend = backend_.get()] { backend->Wake(); });
  ChoosePacing();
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
  WriteFrameLog();
  Log::CloseFile();
  MainThread::SetWaker({});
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

void Engine::ChoosePacing() {
  if (backend_->isHeadless()) return;
  refreshRate_ = backend_->refreshRate();
  std::ostringstream refresh;
  refresh << refreshRate_ << " Hz";
  if (options_.paceFrameRate) {
    pacing_ = Pacing::Timer;
    Log::Info("frames paced by the timer at " + std::to_string(*options_.paceFrameRate) + " a second, as asked");
  } else if (refreshRate_ > 0.0 && backend_->SetVsync(true)) {
    pacing_ = Pacing::Probing;
    probe_.emplace(1.0 / refreshRate_);
  } else {
    pacing_ = Pacing::Timer;
    Log::Info(refreshRate_ > 0.0 ? "frames paced by the timer at the display's " + refresh.str()
                                 : "the display gives no refresh: frames paced at the scene's target rate");
  }
}

double Engine::TimerPeriod() const {
  if (options_.paceFrameRate) return 1.0 / *options_.paceFrameRate;
  if (refreshRate_ > 0.0) return 1.0 / refreshRate_;
  return 1.0 / Time::targetFrameRate();
}

void Engine::Step() {
  const double now = backend_->Seconds();
  Time::BeginFrame(backend_->FrameDelta(now - lastFrameStart_), std::exchange(rested_, 0.0));
  lastFrameStart_ = now;

  const bool pumped = backend_->PumpEvents(0.0);
  inputArrived_ = std::exchange(inputWhileWaiting_, false) || pumped;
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

  Draw();

  routines_.ResumeEndOfFrame();
  Input::EndFrame();
  world_.FlushDestroyed();
  SceneManager::ApplyPendingLoad();
  requestedWake_ = FrameRequests::Take();
}

void Engine::Draw() {
  recorder_.BeginFrame(options_.clearColor);
  for (auto& s : systems_) s->Render(recorder_);
  const bool screenshot = Time::frameCount() == screenshotFrame_;
  // Every reason is asked, so a redraw request is never left for a later frame.
  const bool redraw = backend_->TakeRedrawRequest();
  // Where no one watches the frames, only those captured are drawn.
  const bool captured = screenshot || !captures_.empty();
  drewLastFrame_ = captured || (backend_->showsEveryFrame() && (recorder_.Changed() || redraw));
  if (!drewLastFrame_) {
    if (probe_) probe_->Interrupt();
    return;
  }
  IRenderer& renderer = backend_->renderer();
  recorder_.Replay();
  if (screenshot) {
    // Read back before presenting: after a present the back buffer's contents are undefined.
    if (renderer.CaptureScreen(screenshotPath_)) Log::Info("screenshot written to " + screenshotPath_.string());
    screenshotFrame_ = -1;
  }
  std::vector<Capture> captures = std::exchange(captures_, {});
  for (Capture& capture : captures) capture.done(renderer.CaptureScreen(capture.pngPath));
  renderer.EndFrame();
  if (!backend_->isHeadless()) Presented(backend_->Seconds());
}

void Engine::Presented(double at) {
  lastPresent_ = at;
  if (!options_.frameLogPath.empty()) presentLog_.Presented(Time::frameCount(), at);
  if (!probe_) return;
  probe_->Presented(at);
  const std::optional<bool> honoured = probe_->honoured();
  if (!honoured) return;
  probe_.reset();
  std::ostringstream refresh;
  refresh << refreshRate_ << " Hz";
  if (*honoured) {
    pacing_ = Pacing::Vsync;
    Log::Info("frames paced by the display's vsync at " + refresh.str());
    return;
  }
  backend_->SetVsync(false);
  pacing_ = Pacing::Timer;
  grid_.Reset();
  Log::Info("presents do not wait for vsync: frames paced by the timer at the display's " + refresh.str());
}

std::optional<double> Engine::RestUntil() const {
  // A frame that drew may have started something that shows only in the next one; a held finger
  // is timed by the frames that see it (holds, long presses).
  if (drewLastFrame_ || inputArrived_ || quitRequested() || Input::touchCount() > 0) return std::nullopt;
  if (screenshotFrame_ > Time::frameCount() || !captures_.empty() || MainThread::HasPending()) return std::nullopt;
  for (const auto& s : systems_) {
    if (s->NeedsFrames()) return std::nullopt;
  }
  const double now = Time::unscaledTime();
  double wake = now + kMaxRestSeconds;
  if (const std::optional<double> routine = routines_.WakeTime()) wake = std::min(wake, *routine);
  if (requestedWake_) wake = std::min(wake, *requestedWake_);
  if (wake - now < kMinRestSeconds) return std::nullopt;
  return lastFrameStart_ + (wake - now);
}

void Engine::WaitForNextFrame() {
  // Where presents wait for the display, a present sets the beat; a frame that presented nothing
  // (or one still being timed) keeps to the timer from the last present.
  if (pacing_ == Pacing::Vsync || pacing_ == Pacing::Probing) {
    if (drewLastFrame_) {
      grid_.Anchor(lastPresent_);
      return;
    }
  }
  if (!grid_.anchored()) grid_.Anchor(lastFrameStart_);
  WaitUntil(grid_.Next(backend_->Seconds(), TimerPeriod()));
}

void Engine::WaitUntil(double deadline) {
  // Input that arrives before the next frame is due is handled the moment it arrives.
  for (double left = deadline - backend_->Seconds(); left > 0.0 && !quitRequested();
       left = deadline - backend_->Seconds()) {
    if (left > kSpinSeconds) {
      inputWhileWaiting_ |= backend_->PumpEvents(left - kSpinSeconds);
    } else {
      inputWhileWaiting_ |= backend_->PumpEvents(0.0);
      std::this_thread::yield();
    }
  }
}

void Engine::Rest(double until) {
  const double start = backend_->Seconds();
  for (double left = until - start; left >= kMinRestSeconds && !quitRequested() && !MainThread::HasPending();
       left = until - backend_->Seconds()) {
    if (backend_->PumpEvents(left)) {
      inputWhileWaiting_ = true;
      break;
    }
  }
  rested_ = backend_->Seconds() - start;
  // The grid starts again from the frame that ends the rest.
  grid_.Reset();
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
    const std::optional<double> rest = maxFrames ? std::nullopt : RestUntil();
    if (rest) Rest(*rest);
    else WaitForNextFrame();
  }
  Shutdown();
  return 0;
}

void Engine::WriteFrameLog() const {
  if (options_.frameLogPath.empty()) return;
  static constexpr const char* kPacingNames[] = {"stepped", "probing", "vsync", "timer"};
  const PresentLog::Summary summary = presentLog_.Summarize();
  std::ofstream out(options_.frameLogPath, std::ios::app);
  out << "{\"pacing\":\"" << kPacingNames[static_cast<int>(pacing_)] << "\",\"refresh_hz\":" << refreshRate_
      << ",\"period_ms\":" << TimerPeriod() * 1000.0 << ",\"intervals\":" << summary.intervals
      << ",\"mean_ms\":" << summary.meanSeconds * 1000.0 << ",\"median_ms\":" << summary.medianSeconds * 1000.0 << ",\"p99_ms\":" << summary.p99Seconds * 1000.0
      << "}\n";
  if (!out) Log::Warning("cannot write the frame log " + options_.frameLogPath.string());
}

}  // namespace engine
