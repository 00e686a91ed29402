#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BudgetReport.h"
#include "bench/ScratchFolder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "frame/DynamicScroll.h"

namespace emberglen::bench {
namespace {

// A row that shades itself by its record, so every rebind changes what is drawn.
class ShadedRow : public DynamicScrollItem<int> {
 public:
  void SetData(const int& newData, int index, DynamicScroll<int>* parentScroll) override {
    DynamicScrollItem<int>::SetData(newData, index, parentScroll);
    const float shade = static_cast<float>(newData % 10) / 10.f;
    GetComponent<engine::Image>()->color = {shade, 0.4f, 1.f - shade, 1.f};
    ++rebinds;
  }
  static inline long rebinds = 0;
};

// A song-list-sized column: 1,000 rows 150 units tall and 10 apart in a 1000 x 1600 viewport
// (12 views).
DynamicScroll<int>* BuildList(const std::vector<int>& records) {
  engine::Templates::Register("BenchRow", [](engine::GameObject& root) {
    root.transform().sizeDelta = {1000.f, 150.f};
    root.AddComponent<engine::Image>();
    root.AddComponent<ShadedRow>();
  });
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* object = engine::GameObject::Create("List", canvas);
  object->transform().sizeDelta = {1000.f, 1600.f};
  auto* list = object->AddComponent<DynamicScroll<int>>();
  list->contentCornerPos = ScrollContentPos::Up_Center;
  list->spacing_Y = 10.f;
  list->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* viewport = engine::GameObject::Create("Viewport", object);
  viewport->transform().Stretch();
  engine::GameObject* content = engine::GameObject::Create("Content", viewport);
  list->SetViewport(&viewport->transform());
  list->SetContent(&content->transform());
  list->SetScroll(&records, "BenchRow");
  return list;
}

// One frame of a 1,000-record list kept moving at 15,000 units per second end to end: about two
// views recycled per frame. Once built, scrolling must not touch the heap.
void BM_ScrollThousandRecordList(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const ScratchFolder folder("scroll");
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), folder.EngineOptions(1));
  engine::InstallDefaultSystems(engine);
  std::vector<int> records;
  for (int i = 0; i < 1000; ++i) records.push_back(i);
  DynamicScroll<int>* list = BuildList(records);
  float direction = 1.f;
  const auto keepMoving = [&] {
    // The clamped edge stops the list; it then runs back the other way.
    if (list->velocity().y == 0.f) direction = -direction;
    list->SetVelocity({0.f, 15000.f * direction});
  };
  for (int i = 0; i < 1200; ++i) {  // settle first-frame work and visit both ends
    keepMoving();
    engine.Step();
  }

  const size_t before = AllocationCount();
  const long rebindsBefore = ShadedRow::rebinds;
  for (auto _ : state) {
    keepMoving();
    engine.Step();
  }
  const size_t allocations = AllocationCount() - before;
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  state.counters["rebinds_per_frame"] =
      benchmark::Counter(static_cast<double>(ShadedRow::rebinds - rebindsBefore) / frames);
  state.counters["views"] = benchmark::Counter(static_cast<double>(list->items.size()));
  ReportBudget(state, {{allocations != 0, "scrolling a built list allocated on the heap"}});
}
BENCHMARK(BM_ScrollThousandRecordList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace emberglen::bench
