#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameRequests.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// A window that is not there: the engine paces and rests as on the desktop, against a clock that
// moves only when the loop waits (each poll costs a little) or a frame works. Things happen at
// set moments: input reaches the window, or another thread posts work.
class WindowlessDesktop : public HeadlessBackend {
 public:
  static constexpr double kPollSeconds = 0.0001;
  static constexpr double kFrameWorkSeconds = 0.003;

  explicit WindowlessDesktop(double refresh) : refresh_(refresh) {}

  bool isHeadless() const override { return false; }
  double Seconds() override { return now_; }
  double FrameDelta(double measured) override {
    now_ += kFrameWorkSeconds;
    return measured;
  }
  double refreshRate() const override { return refresh_; }
  void Wake() override { woken_ = true; }
  bool PumpEvents(double seconds) override {
    waits.push_back(seconds);
    const double until = now_ + std::max(seconds, kPollSeconds);
    bool arrived = std::exchange(woken_, false);
    while (!arrived && !events_.empty() && events_.front().first <= until) {
      now_ = std::max(now_, events_.front().first);
      const std::function<bool()> happen = std::move(events_.front().second);
      events_.erase(events_.begin());
      // Only input ends the wait by itself; posted work must wake it.
      arrived = happen() || std::exchange(woken_, false);
    }
    if (!arrived) now_ = until;
    return HeadlessBackend::PumpEvents(0.0) || arrived;
  }

  // At `at`, `happen` runs; it returns whether it gave the window an event.
  void At(double at, std::function<bool()> happen) {
    events_.emplace_back(at, std::move(happen));
    std::sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  std::vector<double> waits;

 private:
  double refresh_;
  double now_ = 0.0;
  bool woken_ = false;
  std::vector<std::pair<double, std::function<bool()>>> events_;
};

// Notes each frame's start on the backend's clock and runs a check each frame. What it notes is
// the test's: Run ends with the engine's shutdown, which takes the behaviours with it.
struct FrameWatch : Behaviour {
  std::vector<double>* starts = nullptr;
  std::function<void()> each;
  void Update() override {
    starts->push_back(Engine::Get().backend().Seconds());
    if (each) each();
  }
};

class EngineRest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeTempFolder("emberglen-rest");
    Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    engine_.reset();
    Log::SetStderrEnabled(true);
    std::filesystem::remove_all(folder_);
  }

  void Start(double refresh = 0.0, std::optional<int> pace = std::nullopt) {
    auto backend = std::make_unique<WindowlessDesktop>(refresh);
    backend_ = backend.get();
    EngineOptions options;
    options.platform.dataFolder = folder_ / "data";
    options.platform.cacheFolder = folder_ / "cache";
    options.seed = 1;
    options.paceFrameRate = pace;
    engine_ = std::make_unique<Engine>(std::move(backend), options);
    InstallDefaultSystems(*engine_);
    watch_ = GameObject::Create("Watch")->AddComponent<FrameWatch>();
    watch_->starts = &starts_;
    // Whatever goes wrong, the run ends.
    backend_->At(30.0, [this] {
      backend_->RequestQuit();
      return true;
    });
  }

  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
  WindowlessDesktop* backend_ = nullptr;
  FrameWatch* watch_ = nullptr;
  std::vector<double> starts_;
};

struct Sleeper : Behaviour {
  Coroutine WaitThenQuit(float seconds, double& resumedAt) {
    co_await RealSeconds{seconds};
    resumedAt = Engine::Get().backend().Seconds();
    Engine::Get().Quit();
  }
};

TEST_F(EngineRest, AnIdleLoopRestsUntilATimedRoutineIsDue) {
  Start();
  auto* sleeper = watch_->gameObject().AddComponent<Sleeper>();
  double resumedAt = -1.0;
  sleeper->StartCoroutine(sleeper->WaitThenQuit(2.5f, resumedAt));
  engine_->Run();
  EXPECT_GE(resumedAt, 2.5);
  EXPECT_LT(resumedAt, 2.5 + 0.01) << "the routine resumes as its time comes, not a frame later";
  // Paced at 50 a second the wait would have taken 125 frames; resting, it takes a handful.
  EXPECT_LT(starts_.size(), 12u);
  EXPECT_GE(*std::max_element(backend_->waits.begin(), backend_->waits.end()), 0.9) << "it waited, not polled";
}

TEST_F(EngineRest, PostedWorkAndInputWakeTheRestingLoopAtOnce) {
  Start();
  double postedRanAt = -1.0, touchSeenAt = -1.0;
  backend_->At(0.5, [&] {
    MainThread::Post([&] { postedRanAt = backend_->Seconds(); });
    return false;
  });
  backend_->At(2.25, [&] {
    backend_->InjectPointer({PointerEvent::Type::Down, 0, {10.f, 10.f}});
    return true;
  });
  watch_->each = [&] {
    if (Input::touchCount() == 0 || touchSeenAt >= 0.0) return;
    touchSeenAt = backend_->Seconds();
    Engine::Get().Quit();
  };
  engine_->Run();
  EXPECT_NEAR(postedRanAt, 0.5, 0.005);
  EXPECT_NEAR(touchSeenAt, 2.25, 0.005);
  EXPECT_LT(starts_.size(), 16u) << "between them the loop rested";
}

struct Fader : Behaviour {
  float value = 0.f;
};

TEST_F(EngineRest, ATweenOrAKeepAwakeRequestKeepsFramesComingAtThePace) {
  Start();
  auto* fader = watch_->gameObject().AddComponent<Fader>();
  bool done = false;
  Tweens::To(fader->value, 1.f, 0.5f, *fader).OnComplete([&] {
    done = true;
    FrameRequests::KeepAwake();
  });
  int keepAwakeFrames = 0;
  watch_->each = [&] {
    if (!done) return;
    if (keepAwakeFrames++ < 10) FrameRequests::KeepAwake();
    else Engine::Get().Quit();
  };
  engine_->Run();
  ASSERT_TRUE(done);
  // 0.5 s of tween and ten requested frames, all at 50 a second with none skipped.
  ASSERT_GE(starts_.size(), 35u);
  for (size_t i = 1; i < starts_.size(); ++i) {
    EXPECT_NEAR(starts_[i] - starts_[i - 1], 0.02, 0.0005) << "frame " << i;
  }
}

struct PaceCase {
  double refresh;
  std::optional<int> pace;
  double period;
};

class EnginePace : public EngineRest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(EnginePace, FramesStartOnTheGridOfTheirPeriod) {
  Start(GetParam().refresh, GetParam().pace);
  watch_->each = [&] {
    FrameRequests::KeepAwake();
    if (starts_.size() == 120) Engine::Get().Quit();
  };
  engine_->Run();
  ASSERT_EQ(starts_.size(), 120u);
  // The grid starts with the first frame; never early, and the spin ends within a poll of each
  // deadline, so there is no drift over 120 frames.
  for (size_t i = 1; i < starts_.size(); ++i) {
    const double due = starts_[0] + static_cast<double>(i) * GetParam().period;
    EXPECT_GE(starts_[i] + 1e-9, due) << "frame " << i;
    EXPECT_LE(starts_[i], due + 0.0005) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Paces, EnginePace,
                         ::testing::Values(PaceCase{60.0, std::nullopt, 1.0 / 60.0},
                                           PaceCase{144.0, std::nullopt, 1.0 / 144.0},
                                           PaceCase{0.0, std::nullopt, 1.0 / 50.0},  // the scene's cap
                                           PaceCase{60.0, 30, 1.0 / 30.0}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                           return std::to_string(static_cast<int>(std::lround(1.0 / info.param.period))) + "PerSecond";
                         });

using EngineRedraw = testing::EngineFixture;

TEST_F(EngineRedraw, AFrameThatShowsNothingNewIsNotDrawn) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* box = GameObject::Create("Box", canvas);
  box->transform().sizeDelta = {100.f, 100.f};
  auto* image = box->AddComponent<Image>();
  Step(2);
  const HeadlessRenderer& renderer = backend().headlessRenderer();
  const size_t presented = renderer.framesPresented();
  Step(3);
  EXPECT_EQ(renderer.framesPresented(), presented);
  EXPECT_FALSE(engine().drewLastFrame());
  EXPECT_TRUE(engine().RestUntil().has_value());

  image->color = Color::Hex(0x336699);
  Step();
  EXPECT_EQ(renderer.framesPresented(), presented + 1) << "a changed colour is drawn";
  EXPECT_FALSE(engine().RestUntil()) << "nor does the loop rest right after drawing";

  // A screenshot or a capture is drawn even when nothing changed.
  Step();
  engine().ScheduleScreenshot(Time::frameCount() + 1, dataDir() / "shot.png");
  Step();
  EXPECT_EQ(renderer.framesPresented(), presented + 2);
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "shot.png"));
  bool captured = false;
  engine().CaptureNextFrame(dataDir() / "capture.png", [&](bool written) { captured = written; });
  Step();
  EXPECT_TRUE(captured);
  EXPECT_EQ(renderer.framesPresented(), presented + 3);
}

// Runs its work in the Update of one frame, as a game behaviour would.
struct OneFrameWork : Fader {
  std::function<void(Fader&)> work;
  void Update() override {
    if (work) std::exchange(work, nullptr)(*this);
  }
};

TEST_F(EngineRedraw, WhatNeedsFramesKeepsTheLoopFromResting) {
  struct Case {
    const char* what;
    std::function<void(Fader&)> work;
  };
  const Case cases[] = {
      {"a playing tween", [](Fader& f) { Tweens::To(f.value, 1.f, 1.f, f); }},
      {"work posted for the next frame", [](Fader&) { MainThread::Post([] {}); }},
      {"a keep-awake request", [](Fader&) { FrameRequests::KeepAwake(); }},
      {"a routine waiting for the next frame", [](Fader& f) {
         f.StartCoroutine([]() -> Coroutine { co_await NextFrame{}; }());
       }},
  };
  for (const Case& c : cases) {
    RestartEngine();
    auto* worker = GameObject::Create("Worker")->AddComponent<OneFrameWork>();
    Step(3);
    ASSERT_TRUE(engine().RestUntil().has_value()) << "idle before " << c.what;
    worker->work = c.work;
    Step();
    EXPECT_FALSE(engine().RestUntil()) << c.what;
  }
}

TEST_F(EngineRedraw, ARestEndsByTheEarliestTimedRoutineOrWakeRequest) {
  auto* worker = GameObject::Create("Worker")->AddComponent<OneFrameWork>();
  Step(3);
  ASSERT_TRUE(engine().RestUntil().has_value());
  worker->work = [](Fader& f) {
    f.StartCoroutine([]() -> Coroutine { co_await RealSeconds{0.6f}; }());
    f.StartCoroutine([]() -> Coroutine { co_await Seconds{0.4f}; }());
    FrameRequests::WakeAt(Time::unscaledTime() + 0.5);
  };
  Step();
  // The headless clock steps as the frame begins, so the frame began a step before it reads now.
  const double frameStart = backend().Seconds() - 0.02;
  const std::optional<double> timed = engine().RestUntil();
  ASSERT_TRUE(timed.has_value());
  EXPECT_NEAR(*timed - frameStart, 0.4, 1e-6) << "the game-time wait comes first";
  Time::SetTimeScale(0.5f);
  EXPECT_NEAR(*engine().RestUntil() - frameStart, 0.5, 1e-6) << "at half speed the request comes first";
  Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace engine
