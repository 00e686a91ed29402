/*
 * Asks for shapes at arbitrary sizes and checks that sprites of different sizes can sample one
 * stored picture, with pixelsPerUnit making up the difference. Comparing sprite pointers shows
 * whether a repeated request returns the same object, while SamePicture compares what is sampled.
 */
#include <gtest/gtest.h>

#include "engine/ui/GeneratedSprites.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using GeneratedSpritesTest = testing::EngineFixture;

// The same pixels of the same texture: pictures share atlas pages, so the texture alone says little.
bool SamePicture(const std::shared_ptr<Sprite>& a, const std::shared_ptr<Sprite>& b) {
  return a->texture() == b->texture() && a->uvRect() == b->uvRect();
}

TEST_F(GeneratedSpritesTest, AnySizeIsTheNearestCommittedShapeRescaled) {
  auto& sprites = GeneratedSprites::Get();
  auto rounded = sprites.RoundedRect(24);
  ASSERT_NE(rounded, nullptr);
  EXPECT_EQ(sprites.RoundedRect(24), rounded);
  EXPECT_EQ(rounded->width(), 66) << "drawn from the radius-32 picture";
  EXPECT_EQ(rounded->border().left, 32.f);
  // The border stays 32 pixels and the scale does the work: 32 / 24 is about 1.33 pixels per unit,
  // so the corner spans 24 units. Radius 20 on the same picture needs 32 / 20 = 1.6.
  EXPECT_FLOAT_EQ(rounded->border().top / rounded->pixelsPerUnit(), 24.f) << "corners of 24 units";
  const auto smaller = sprites.RoundedRect(20);
  EXPECT_NE(smaller, rounded);
  EXPECT_TRUE(SamePicture(smaller, rounded)) << "one picture serves both";
  EXPECT_FLOAT_EQ(sprites.RoundedRect(500)->border().left / sprites.RoundedRect(500)->pixelsPerUnit(), 500.f);

  auto shadow = sprites.SoftShadow(16, 8);
  ASSERT_NE(shadow, nullptr);
  EXPECT_FLOAT_EQ(shadow->border().left / shadow->pixelsPerUnit(), 24.f) << "the blur widens the fixed edge";
  // What decides the picture is the ratio of the two arguments: 300 / 600 and 8 / 16 are both one
  // half, 40 / 30 is not.
  EXPECT_FALSE(SamePicture(sprites.SoftShadow(600, 300), sprites.SoftShadow(30, 40)))
      << "shadows of other blur shares are other pictures";
  EXPECT_TRUE(SamePicture(sprites.SoftShadow(600, 300), shadow)) << "the same share at any size is one";

  EXPECT_EQ(sprites.Circle(64)->size(), (Vector2{64.f, 64.f}));
  EXPECT_TRUE(SamePicture(sprites.Circle(40), sprites.Circle(64)));
  EXPECT_FALSE(sprites.Circle(64)->border().any());
  EXPECT_EQ(sprites.WhiteSquare(), sprites.WhiteSquare());
  EXPECT_FALSE(LogContains("warning:")) << "every shape asked for is committed";
}

}  // namespace
}  // namespace engine
