/*
 * Checks the rectangles that RectTransform computes from anchors, pivot, size, scale and rotation.
 * Each test hangs its objects under a fixed root, so the expected world coordinates can be worked
 * out by hand. The origin is the root's lower left corner, and y grows upwards.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using RectTransformLayout = testing::EngineFixture;

// A root standing in for a canvas of 1080 x 1920 units.
GameObject* MakeRoot() {
  GameObject* root = GameObject::Create("Root");
  root->transform().Stretch();
  root->transform().SetRootArea({1080.f, 1920.f});
  return root;
}

TEST_F(RectTransformLayout, AnchorsPivotAndPositionPlaceTheRectangle) {
  GameObject* board = GameObject::Create("Board", MakeRoot());
  RectTransform& t = board->transform();
  t.anchorMin = {0.f, 0.f};
  t.anchorMax = {1.f, 0.f};
  t.pivot = {0.f, 0.f};
  t.sizeDelta = {0.f, 1500.f};
  t.anchoredPosition = {0.f, -300.f};
  // The anchors span the parent's width, so a sizeDelta of 0 leaves 1080. Vertically they
  // coincide, so 1500 is the height itself.
  EXPECT_EQ(t.worldRect(), (Rect{0.f, -300.f, 1080.f, 1500.f}));

  GameObject* tile = GameObject::Create("Tile", board);
  RectTransform& tt = tile->transform();
  tt.anchorMin = tt.anchorMax = tt.pivot = {0.f, 0.f};
  tt.sizeDelta = {270.f, 476.7f};
  tt.anchoredPosition = {540.f, 953.4f};
  const Rect r = tt.worldRect();
  EXPECT_FLOAT_EQ(r.x, 540.f);
  // The board's lower edge is at -300, and -300 + 953.4 = 653.4.
  EXPECT_FLOAT_EQ(r.y, 653.4f);
  EXPECT_FLOAT_EQ(r.width, 270.f);
}

TEST_F(RectTransformLayout, StretchedChildFollowsItsParentAndInsets) {
  GameObject* panel = GameObject::Create("Panel", MakeRoot());
  panel->transform().SetSize({800.f, 600.f});
  GameObject* inner = GameObject::Create("Inner", panel);
  inner->transform().Stretch({20.f, 10.f});
  // The centred panel starts at (140, 660). Insets of 20 and 10 on both sides move that to (160,
  // 670) and take 40 and 20 off the size.
  EXPECT_EQ(inner->transform().worldRect(), (Rect{160.f, 670.f, 760.f, 580.f}));
  EXPECT_EQ(inner->transform().size(), (Vector2{760.f, 580.f}));
}

TEST_F(RectTransformLayout, ScaleAndRotationAreAboutThePivot) {
  GameObject* icon = GameObject::Create("Icon", MakeRoot());
  RectTransform& t = icon->transform();
  t.SetSize({100.f, 50.f});
  t.localScale = {2.f, 2.f};
  // The pivot stays at (540, 960) while the size doubles to 200 x 100, so the corner is at (440,
  // 910).
  EXPECT_EQ(t.worldRect(), (Rect{440.f, 910.f, 200.f, 100.f}));
  t.localScale = {1.f, 1.f};
  t.localRotation = 90.f;
  // Turned by 90 degrees, the box covers x from 515 to 565 and y from 910 to 1010; the tolerance
  // absorbs the rounding of the rotation.
  const Rect r = t.worldRect();
  EXPECT_NEAR(r.width, 50.f, 1e-3f);
  EXPECT_NEAR(r.height, 100.f, 1e-3f);
  EXPECT_TRUE(t.ContainsWorldPoint({540.f, 1000.f}));   // inside once turned upright
  EXPECT_FALSE(t.ContainsWorldPoint({585.f, 960.f}));   // was inside before the turn
}

}  // namespace
}  // namespace engine
