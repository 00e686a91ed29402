/*
 * Watches the title's progress bar while a worker makes instrument samples. The bar must start
 * low, grow with the work, and fade out once the samples are done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/TitleProgress.h"
#include "song/InstrumentSamples.h"
#include "tests/song/ClipLevels.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using TitleProgressTest = engine::testing::EngineFixture;

TEST_F(TitleProgressTest, FillsWhileTheSamplesAreMadeThenFadesAway) {
  if (!testing::HaveSoundfont()) GTEST_SKIP() << "no SoundFont";
  engine::GameObject* canvas = engine::GameObject::Create("Title");
  canvas->AddComponent<engine::Canvas>();
  TitleProgress* bar = TitleProgress::Build(canvas, TitleProgress::kTitleY);
  InstrumentSamples& samples = *InstrumentSamples::Instance();
  samples.SetKeys({"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5", "F5", "G5"});
  samples.Prepare("Harp");
  Step();
  // One frame after the request most of the work is still ahead, so the bar has to be below half
  // and fully visible.
  EXPECT_LT(bar->fill->fillAmount, 0.5f);
  EXPECT_EQ(bar->group->alpha, 1.f);

  std::vector<float> fills;
  // The worker runs in real time and not in stepped frames, so a fixed number of frames could end
  // too early. Each round steps one frame and notes the fill.
  ASSERT_TRUE(testing::StepUntilReal(
      [&] {
        Step();
        fills.push_back(bar->fill->fillAmount);
      },
      [&] { return !samples.IsPreparing("Harp"); }));
  EXPECT_GT(fills.back(), fills.front()) << "the bar moved with the worker";
  const float sparkAlpha = bar->spark->color.a;
  Step(3);
  EXPECT_NE(bar->spark->color.a, sparkAlpha) << "the spark breathes";

  // The fade's length in frames at 50 a second, plus one more second for the bar to reach its end
  // before fading.
  Step(static_cast<int>(TitleProgress::kFadeSeconds * 50.f) + 50);
  EXPECT_EQ(bar->fill->fillAmount, 1.f);
  EXPECT_EQ(bar->group->alpha, 0.f) << "gone once every set is made";
}

}  // namespace
}  // namespace emberglen
