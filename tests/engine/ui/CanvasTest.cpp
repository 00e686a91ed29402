/*
 * Checks that a root canvas with a scaler has its size before a frame has run, whichever component
 * was added first, and that it follows a new screen size after one step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using CanvasSizing = testing::EngineFixture;

TEST_F(CanvasSizing, ARootCanvasIsSizedBeforeTheFirstFrameWhateverTheOrderOfItsParts) {
  GameObject* canvasFirst = GameObject::Create("CanvasFirst");
  canvasFirst->AddComponent<Canvas>();
  canvasFirst->AddComponent<CanvasScaler>();
  EXPECT_EQ(canvasFirst->transform().rect().size(), (Vector2{1080.f, 1920.f}));

  GameObject* scalerFirst = GameObject::Create("ScalerFirst");
  // Neither component may rely on finding the other already there when it is added.
  scalerFirst->AddComponent<CanvasScaler>();
  scalerFirst->AddComponent<Canvas>();
  EXPECT_EQ(scalerFirst->transform().rect().size(), (Vector2{1080.f, 1920.f}));

  backend().SetScreenSize({1080.f, 1080.f});  // a square window: width-matched, so taller units
  Step();
  EXPECT_EQ(canvasFirst->transform().rect().size(), (Vector2{1080.f, 1080.f}));
}

}  // namespace
}  // namespace engine
