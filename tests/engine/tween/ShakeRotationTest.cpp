/*
 * Steps a rotation shake frame by frame and reads localRotation back: the swings stay within the
 * strength, fade, and end exactly on the starting angle, and reseeding the shared generator
 * repeats the motion. A one-second shake takes 50 steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using ShakeRotation = testing::EngineFixture;

TEST_F(ShakeRotation, StaysWithinStrengthFadesAndEndsAtTheStartRotation) {
  RectTransform& rt = GameObject::Create("Bell")->transform();
  rt.localRotation = 15.f;
  Tween shake = DOShakeRotation(rt, 1.f, 20.f);
  std::vector<float> offsets;
  // Stops one frame short of the 50th, so the landing stays out of the samples and is checked
  // separately below.
  for (int frame = 0; frame < 49; ++frame) {
    Step();
    offsets.push_back(std::fabs(rt.localRotation - 15.f));
  }
  EXPECT_LE(*std::max_element(offsets.begin(), offsets.end()), 20.f + 1e-4f);
  const float early = *std::max_element(offsets.begin(), offsets.begin() + 10);
  const float late = *std::max_element(offsets.end() - 10, offsets.end());
  EXPECT_GT(early, 5.f) << "it shakes";
  EXPECT_LT(late, early) << "the swings fade out";
  Step();
  EXPECT_TRUE(shake.IsComplete());
  EXPECT_EQ(rt.localRotation, 15.f);
}

TEST_F(ShakeRotation, SameSeedShakesTheSameWay) {
  RectTransform& a = GameObject::Create("A")->transform();
  RectTransform& b = GameObject::Create("B")->transform();
  Random::InitState(7);
  DOShakeRotation(a, 0.5f, 30.f, 12, 60.f, false);
  // Reset again so that b's shake starts from the same generator state as a's did.
  Random::InitState(7);
  DOShakeRotation(b, 0.5f, 30.f, 12, 60.f, false);
  bool moved = false;
  for (int frame = 0; frame < 25; ++frame) {
    Step();
    ASSERT_EQ(a.localRotation, b.localRotation) << "frame " << frame;
    // Two shakes that stood still would also agree, so some motion is required.
    moved = moved || a.localRotation != 0.f;
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace engine
