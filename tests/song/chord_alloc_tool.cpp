// Sounds chords the way touches do, under a counting operator new, and prints how many heap
// allocations the steady-state touches made. Its own process, so the counter sees nothing else.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "song/SongPlayManager.h"
#include "song/SoundManager.h"

namespace {

// Touches made before counting, so that storage which grows on first use has reached its size.
constexpr int kWarmupTouches = 50;
constexpr int kMeasuredTouches = 1000;

}  // namespace

// Exits with 0 when the measured touches allocated nothing, 1 when they allocated, and 2 on wrong
// usage.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: chord_alloc_tool <data folder>\n");
    return 2;
  }
  engine::Log::SetStderrEnabled(false);
  engine::EngineOptions options;
  options.platform.dataFolder = std::filesystem::path(argv[1]) / "data";
  options.platform.cacheFolder = std::filesystem::path(argv[1]) / "cache";
  options.seed = 1;
  auto backendOwner = std::make_unique<engine::HeadlessBackend>();
  // Keeps access to the backend after its ownership moves into the engine.
  engine::HeadlessBackend& backend = *backendOwner;
  engine::Engine engine(std::move(backendOwner), options);
  engine::InstallDefaultSystems(engine);
  for (const char* name : {"Piano_C5", "Piano_E5", "Piano_G5", "qorv_box_open"}) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(480, 1000);
    engine::Resources::RegisterClip(name, std::move(clip));
  }

  using emberglen::Note;
  // Both chords are built once, outside the touch, so their own vectors don't add to the count.
  const std::vector<Note> tap = {{"C5", 0.f}, {"E5", 0.f}};
  // A hold released before its last note, and a key the instrument lacks.
  const std::vector<Note> hold = {{"C5", 0.f}, {"E5", 0.1f}, {"G5", 0.2f}, {"A5", 0.f}, {"G5", 2.f}};
  emberglen::SongPlayManager& player = *emberglen::SongPlayManager::Instance();
  const auto touch = [&](int i) {
    player.PlayChord_InGame(tap);
    const engine::CoroutineHandle held = player.PlayChord(hold, 120.f);
    emberglen::SoundManager::Instance()->PlaySFX("qorv_box_open");
    for (int frame = 0; frame < 15; ++frame) engine.Step();
    // Odd touches stop the held chord and even ones leave it running, so both courses are
    // measured.
    if (i % 2) player.StopChord(held);
    // Without this the recorded plays would pile up, and their growing vector would be counted as
    // allocations.
    backend.headlessAudio().Clear();
  };
  for (int i = 0; i < kWarmupTouches; ++i) touch(i);

  // A difference of two readings leaves out set-up and warm-up. Printing waits until after the
  // second reading, so any buffer it needs is left out too.
  const size_t before = emberglen::bench::AllocationCount();
  for (int i = 0; i < kMeasuredTouches; ++i) touch(i);
  const size_t allocations = emberglen::bench::AllocationCount() - before;
  std::printf("%zu allocations in %d touches\n", allocations, kMeasuredTouches);
  return allocations == 0 ? 0 : 1;
}
