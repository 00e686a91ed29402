#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "bench/BudgetReport.h"
#include "bench/ScratchFolder.h"
#include "bench/ShortForm.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTap.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlMixerAudioDevice.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace emberglen::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTouches = 1000;
constexpr int kShortFormTouches = 20;
// A play waits for the next buffer to begin, half a period on average; the budget is stated in
// periods of the buffer the device runs at, so it holds the same at every size.
constexpr double kMedianLimitPeriods = 0.6;
constexpr double kP99LimitPeriods = 1.1;

// Headless frames and UI, but sound goes to the real mixer.
class MixerBackend : public engine::HeadlessBackend {
 public:
  explicit MixerBackend(std::unique_ptr<engine::SdlMixerAudioDevice> device) : device_(std::move(device)) {}
  engine::IAudioDevice& audio() override { return *device_; }

 private:
  std::unique_ptr<engine::SdlMixerAudioDevice> device_;
};

// A tile-like pad: a press sounds its note from inside the handler, as the board's tiles do.
class NotePad : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  std::shared_ptr<const engine::AudioClip> note;
  void OnPointerDown(engine::PointerEventData&) override { gameObject().GetComponent<engine::AudioSource>()->PlayOneShot(note); }
};

// One millisecond of tone: it starts a buffer and is over before the buffer ends, so every buffer
// after it is silent again until the next touch.
std::shared_ptr<const engine::AudioClip> ShortNote() {
  engine::AudioClip clip{"bench_note", 1, engine::SdlMixerAudioDevice::kSampleRate, {}};
  for (int i = 0; i < 48; ++i) clip.samples.push_back(static_cast<int16_t>(i % 8 < 4 ? 12000 : -12000));
  return std::make_shared<const engine::AudioClip>(std::move(clip));
}

std::unique_ptr<engine::SdlMixerAudioDevice> OpenMixer(int bufferFrames, std::string* error) {
  engine::MixerOptions options;
  options.bufferFrames = bufferFrames;
  if (auto device = engine::SdlMixerAudioDevice::TryOpen(options, error)) return device;
  // No sound hardware: SDL's dummy driver still runs the mixer on its own thread in real time.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return engine::SdlMixerAudioDevice::TryOpen(options, error);
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

// From the moment the event loop has a pointer-down to the moment the first non-silent sample of
// the note it sounds leaves the mixer, for touches at random phases of the audio period. The note
// is registered as the game registers its samples, so a touch has nothing to convert.
void BM_TouchToSoundLatency(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const int askedFrames = static_cast<int>(state.range(0));
  std::string error;
  auto device = OpenMixer(askedFrames, &error);
  if (!device) {
    state.SkipWithError(("no audio output, not even SDL's dummy driver: " + error).c_str());
    return;
  }
  const int bufferFrames = device->bufferFrames();
  const int rate = device->sampleRate();
  const std::string driver = device->driver();
  const engine::SdlMixerAudioDevice& mixer = *device;

  const ScratchFolder folder("touch");
  engine::Engine engine(std::make_unique<MixerBackend>(std::move(device)), folder.EngineOptions(11));
  engine::InstallDefaultSystems(engine);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  engine::GameObject* pad = engine::GameObject::Create("Pad", canvas);
  pad->transform().Stretch();
  pad->AddComponent<engine::Image>();
  pad->AddComponent<engine::AudioSource>();
  engine::Resources::RegisterClip("bench_note", ShortNote());
  pad->AddComponent<NotePad>()->note = engine::Resources::LoadClip("bench_note");
  for (int i = 0; i < 5; ++i) engine.Step();
  const engine::Vector2 centre = engine.backend().screenSize() * 0.5f;

  std::atomic<bool> armed{false};
  std::atomic<int64_t> onsetNs{0};
  std::atomic<uint64_t> buffers{0};
  const int tap = engine::AudioTap::Add([&](const engine::MixedAudio& buffer) {
    buffers.fetch_add(1);
    if (!armed.load()) return;
    const bool sounding = std::any_of(buffer.samples.begin(), buffer.samples.end(),
                                      [](float s) { return std::fabs(s) > 1e-4f; });
    if (!sounding) return;
    onsetNs = std::chrono::duration_cast<std::chrono::nanoseconds>(buffer.mixedAt.time_since_epoch()).count();
    armed = false;
  });

  const double periodSeconds = static_cast<double>(bufferFrames) / rate;
  std::mt19937 random(20261223);
  std::uniform_real_distribution<double> phase(0.0, 2.0 * periodSeconds);
  const int touches = Sized(kTouches, kShortFormTouches);
  std::vector<double> latencies;
  latencies.reserve(static_cast<size_t>(touches));
  int lost = 0;
  for (auto _ : state) {
    for (int touch = 0; touch < touches; ++touch) {
      std::this_thread::sleep_for(std::chrono::duration<double>(phase(random)));
      onsetNs = 0;
      armed = true;
      const auto down = Clock::now();
      engine::Input::HandlePointer({engine::PointerEvent::Type::Down, 1, centre});
      while (armed.load() && Clock::now() - down < std::chrono::milliseconds(200)) std::this_thread::yield();
      if (armed.exchange(false)) {
        ++lost;
      } else {
        const int64_t downNs = std::chrono::duration_cast<std::chrono::nanoseconds>(down.time_since_epoch()).count();
        latencies.push_back(static_cast<double>(onsetNs.load() - downNs) / 1e6);
      }
      engine::Input::HandlePointer({engine::PointerEvent::Type::Up, 1, centre});
      engine.Step();
      // The note is over within its buffer; the next one is silent, so the next onset is clean.
      const uint64_t seen = buffers.load();
      while (buffers.load() < seen + 1) std::this_thread::yield();
    }
  }
  engine::AudioTap::Remove(tap);
  engine::Log::SetStderrEnabled(true);
  const int conversions = mixer.conversionsOnPlay();
  const double periodMs = 1000.0 * periodSeconds;
  state.counters["buffer_frames"] = bufferFrames;
  state.counters["period_ms"] = periodMs;
  state.counters["rate_hz"] = rate;
  state.counters["unheard"] = lost;
  state.counters["conversions_on_touch"] = conversions;
  state.counters["underruns"] = static_cast<double>(mixer.underruns());

  if (latencies.empty()) {
    ReportBudget(state, {{true, "no touch was ever heard"}}, driver);
    return;
  }
  const double median = Percentile(latencies, 0.5);
  const double p99 = Percentile(latencies, 0.99);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
  state.counters["median_periods"] = median / periodMs;
  state.counters["p99_periods"] = p99 / periodMs;
  ReportBudget(state,
               {{lost > 0, "some touches were not heard within 200 ms"},
                {bufferFrames > askedFrames, "the device would not run at the buffer asked for"},
                {conversions > 0, "a touch converted its clip"},
                {median > kMedianLimitPeriods * periodMs || p99 > kP99LimitPeriods * periodMs,
                 "latency over 0.6 period median or 1.1 period p99"}},
               driver);
}
BENCHMARK(BM_TouchToSoundLatency)
    ->ArgName("buffer")
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace emberglen::bench
