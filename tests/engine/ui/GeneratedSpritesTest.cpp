#include <gtest/gtest.h>

#include "engine/ui/GeneratedSprites.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using GeneratedSpritesTest = testing::EngineFixture;

TEST_F(GeneratedSpritesTest, ShapesAreCachedPerEngineWithTheirBorders) {
  auto& sprites = GeneratedSprites::Get();
  auto rounded = sprites.RoundedRect(24);
  EXPECT_EQ(sprites.RoundedRect(24), rounded);
  EXPECT_NE(sprites.RoundedRect(12), rounded);
  EXPECT_EQ(rounded->width(), 50);
  EXPECT_EQ(rounded->border().left, 24.f);
  EXPECT_EQ(rounded->border().top, 24.f);

  auto shadow = sprites.SoftShadow(16, 8);
  EXPECT_EQ(shadow->border().left, 24.f) << "the blur widens the fixed edge";
  EXPECT_EQ(sprites.Circle(64)->size(), (Vector2{64.f, 64.f}));
  EXPECT_FALSE(sprites.Circle(64)->border().any());
  EXPECT_EQ(sprites.WhiteSquare(), sprites.WhiteSquare());

  EXPECT_EQ(backend().headlessRenderer().liveTextures(), 5u);

  // Held sprites would outlive their engine's renderer; let them go with it.
  rounded.reset();
  shadow.reset();
  RestartEngine();
  GeneratedSprites::Get().RoundedRect(24);
  EXPECT_EQ(backend().headlessRenderer().liveTextures(), 1u) << "a new engine makes its own";
}

}  // namespace
}  // namespace engine
