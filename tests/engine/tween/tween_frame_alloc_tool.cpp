// Runs frames full of tweens and sequences under a counting operator new and prints how many heap
// allocations the steady-state frames made. Its own process, so the counter sees nothing else.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace {

constexpr int kObjects = 200;
constexpr int kWarmupFrames = 10;
constexpr int kMeasuredFrames = 100;

struct Counter : engine::Behaviour {
  float value = 0.f;
  int completions = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tween_frame_alloc_tool <data folder>\n");
    return 2;
  }
  engine::Log::SetStderrEnabled(false);
  engine::EngineOptions options;
  options.platform.dataFolder = std::filesystem::path(argv[1]) / "data";
  options.platform.cacheFolder = std::filesystem::path(argv[1]) / "cache";
  options.seed = 1;
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), options);
  engine.AddSystem<engine::TweenManager>();

  for (int i = 0; i < kObjects; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Item" + std::to_string(i));
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* counter = object->AddComponent<Counter>();
    engine::RectTransform& rt = object->transform();
    // Endless ones keep every frame busy; the rest finish inside the measured frames, so their
    // completion and removal are measured too.
    engine::DOScale(rt, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::OutBack);
    engine::DOFade(*group, 0.f, 0.3f + 0.01f * static_cast<float>(i % 100)).OnComplete([counter] {
      ++counter->completions;
    });
    engine::Tweens::To(counter->value, 5.f, 1.f, *counter).OnUpdate([counter] { counter->value += 0.f; });
    engine::Sequence::Create()
        .Append(engine::DOAnchorPos(rt, {10.f, 0.f}, 0.4f))
        .Join(engine::DOLocalRotate(rt, 30.f, 0.2f))
        .AppendCallback([counter] { ++counter->completions; })
        .Append(engine::DOShakeRotation(rt, 0.6f, 10.f))
        .SetLoops(-1);
  }
  for (int i = 0; i < kWarmupFrames; ++i) engine.Step();

  const size_t before = emberglen::bench::AllocationCount();
  for (int i = 0; i < kMeasuredFrames; ++i) engine.Step();
  const size_t allocations = emberglen::bench::AllocationCount() - before;
  std::printf("%zu allocations in %d frames, %zu tweens left\n", allocations, kMeasuredFrames,
              engine.GetSystem<engine::TweenManager>()->activeCount());
  return allocations == 0 ? 0 : 1;
}
