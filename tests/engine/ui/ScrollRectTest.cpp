/*
 * Drives a ScrollRect with simulated fingers and wheel notches and checks where its content ends
 * up, frame by frame. The fixture hangs tall content from the top edge of a viewport, and the
 * tests read its offset through y() and the announced positions through a listener. Input takes
 * effect as frames are stepped, so the tests step before they measure. Offset and normalized
 * position run opposite ways: y grows from 0 to 2000 while the vertical position falls from 1 to
 * 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiInputFixture.h"

namespace engine {
namespace {

using testing::UiInputFixture;

// A vertical list: an 800 x 1000 viewport (canvas x 140..940, y 460..1460) over 800 x 3000
// content aligned to its top, so 2000 units are hidden below.
class ScrollRectTest : public UiInputFixture {
 protected:
  void SetUp() override {
    UiInputFixture::SetUp();
    GameObject* view = MakeBox(canvas, "Scroll", {140, 460, 800, 1000});
    scroll = view->AddComponent<ScrollRect>();
    GameObject* viewport = GameObject::Create("Viewport", view);
    viewport->transform().Stretch();
    content = GameObject::Create("Content", viewport);
    RectTransform& c = content->transform();
    // Anchored to the viewport's top edge with the pivot on its own top edge, the content rests at
    // y = 0. A zero width delta makes it as wide as the viewport.
    c.anchorMin = {0.f, 1.f};
    c.anchorMax = {1.f, 1.f};
    c.pivot = {0.5f, 1.f};
    c.sizeDelta = {0.f, 3000.f};
    scroll->SetViewport(&viewport->transform());
    scroll->SetContent(&c);
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p); });
    Step();
  }
  float y() const { return content->transform().anchoredPosition.y; }
  // Press, move in equal steps of one frame each, release.
  void Fling(Vector2 from, Vector2 to, int steps) { Drag(from, to, steps, 1); }
  // A button on the content at a canvas height, while the content rests at the top.
  Button* ItemAt(float canvasY) {
    // At rest the content's bottom edge is at 1460 - 3000 = -1540, hence the 1540; the 100 is half
    // the item's height. For 960 the box starts at 2400 and its centre lands back on canvas height
    // 960.
    return MakeBox(content, "Item", {40, canvasY + 1540.f - 100.f, 720, 200})->AddComponent<Button>();
  }

  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  std::vector<Vector2> positions;
};

// No part of the movement is lost to a drag threshold: 100 units of finger give 100 of content. At
// the end 400 of 2000 hidden units are passed, so the position is 1 - 0.2 = 0.8.
TEST_F(ScrollRectTest, ContentFollowsTheFingerExactly) {
  scroll->inertia = false;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f) << "top edge shown";
  Press({540, 700}, 1);
  for (int i = 1; i <= 4; ++i) {
    MoveTo({540, 700.f + 100.f * i}, 1);
    Step();
    EXPECT_FLOAT_EQ(y(), 100.f * i);
  }
  Release({540, 1100}, 1);
  Step(5);
  EXPECT_FLOAT_EQ(y(), 400.f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-5f);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back().y, 0.8f, 1e-5f);
}

TEST_F(ScrollRectTest, ReleasedContentCoastsAndDecelerates) {
  Fling({540, 600}, {540, 1000}, 5);
  const float released = y();
  const float v0 = scroll->velocity().y;
  ASSERT_GT(v0, 1000.f);
  Step();
  EXPECT_GT(y(), released);
  const float v1 = scroll->velocity().y;
  // Each frame keeps the same share of the speed, about 0.961; the second ratio below shows that
  // the decay is geometric and not a fixed loss per frame.
  EXPECT_NEAR(v1 / v0, std::pow(0.135f, 0.02f), 1e-4f);
  Step();
  EXPECT_NEAR(scroll->velocity().y / v1, std::pow(0.135f, 0.02f), 1e-4f);

  // Multiplying alone would still leave about a ten-millionth of the speed after 400 frames, so
  // reaching exactly zero needs a cut-off.
  ASSERT_TRUE(StepUntil([&] { return scroll->velocity().y == 0.f; }, 400));
  const float rest = y();
  Step(10);
  EXPECT_EQ(y(), rest);
  // Coming to rest short of 2000 shows that the decay stopped the content, not the bottom edge.
  EXPECT_GT(rest, 1000.f);
  EXPECT_LT(rest, 2000.f);
}

TEST_F(ScrollRectTest, TouchingCoastingContentStopsIt) {
  Fling({540, 600}, {540, 1000}, 5);
  Step(3);
  // The finger goes down and does not move, so the press alone has to end the coasting.
  Press({540, 800}, 1);
  Step();
  EXPECT_EQ(scroll->velocity().y, 0.f);
  const float held = y();
  Step(5);
  EXPECT_EQ(y(), held);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdges) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Press({540, 1000}, 1);
  MoveTo({540, 700}, 1);  // pulling the top edge down
  Step();
  EXPECT_EQ(y(), 0.f);
  Release({540, 700}, 1);
  Step();

  // The finger itself covers 900 units; coasting has to supply the other 1100 before the edge
  // stops it.
  Fling({540, 500}, {540, 1400}, 3);  // far more than the 2000 hidden units
  ASSERT_TRUE(StepUntil([&] { return scroll->velocity().y == 0.f; }, 200));
  EXPECT_FLOAT_EQ(y(), 2000.f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
}

// No movement type is set, so this runs on the default one. The finger pulls 300 units past the
// top edge and the content gives way by only part of that.
TEST_F(ScrollRectTest, ElasticContentStretchesAndSpringsBack) {
  Press({540, 1000}, 1);
  MoveTo({540, 700}, 1);
  Step();
  EXPECT_LT(y(), -50.f) << "follows past the edge";
  EXPECT_GT(y(), -300.f) << "but less than the finger";
  Release({540, 700}, 1);
  ASSERT_TRUE(StepUntil([&] { return std::fabs(y()) < 0.5f; }, 50));
  ASSERT_TRUE(StepUntil([&] { return scroll->velocity().y == 0.f; }, 50));
  Step(5);
  EXPECT_NEAR(y(), 0.f, 0.5f);
  EXPECT_LE(y(), 0.001f) << "no overshoot past the edge";

  Fling({540, 500}, {540, 1400}, 3);
  // Both conditions are needed, because content can cross 2000 while it is still moving.
  ASSERT_TRUE(StepUntil([&] { return scroll->velocity().y == 0.f && std::fabs(y() - 2000.f) < 0.5f; }, 300));
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
  scroll->horizontal = true;
  // The anchors span the viewport's width, so the delta of 800 is added to 800.
  content->transform().sizeDelta = {800.f, 3000.f};  // 1600 wide: 800 hidden sideways
  for (const Vector2 p : {Vector2{0.f, 0.f}, Vector2{0.3f, 0.6f}, Vector2{1.f, 0.25f}, Vector2{0.5f, 1.f}}) {
    scroll->SetNormalizedPosition(p);
    const Vector2 back = scroll->normalizedPosition();
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(y(), (1.f - p.y) * 2000.f, 0.01f);
  }
  // Drops what the loop announced, so that one change can be matched with exactly one
  // announcement.
  positions.clear();
  scroll->SetVerticalNormalizedPosition(0.75f);
  Step();
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_NEAR(positions[0].y, 0.75f, 1e-4f);
}

TEST_F(ScrollRectTest, DragFromAListButtonScrollsWithoutClicking) {
  scroll->inertia = false;
  Button* item = ItemAt(960);
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });
  // The item travels with the finger, so the release happens over the button; only the drag keeps
  // it from being a click.
  Fling({540, 960}, {540, 1260}, 6);
  EXPECT_FLOAT_EQ(y(), 300.f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(item->IsPressed());
  Tap({540, 1260}, 1);  // where the item is now
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportIsNotHit) {
  Button* item = ItemAt(375);  // below the viewport's bottom edge at 460
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });
  Tap({540, 375}, 1);
  EXPECT_EQ(clicks, 0);
}

// The wheel goes straight to its target and stops dead at the edges, even though dragging in this
// default mode would stretch past them.
TEST_F(ScrollRectTest, TheWheelMovesTheContentWithinItsEdges) {
  Scroll({540, 900}, {0.f, -2.f});  // towards the bottom of the list
  Step();
  EXPECT_FLOAT_EQ(y(), 2.f * scroll->scrollSensitivity);
  EXPECT_EQ(scroll->velocity(), Vector2{}) << "no coasting after a notch";
  Scroll({540, 900}, {0.f, 1.f});
  Step();
  EXPECT_FLOAT_EQ(y(), scroll->scrollSensitivity);
  Scroll({540, 900}, {0.f, -100.f});
  Step(10);
  EXPECT_FLOAT_EQ(y(), 2000.f) << "stops at the bottom edge, no spring";
  Scroll({540, 900}, {0.f, 100.f});
  Step();
  EXPECT_FLOAT_EQ(y(), 0.f);
  Scroll({540, 200}, {0.f, -1.f});  // outside the list
  Step();
  EXPECT_FLOAT_EQ(y(), 0.f);
}

TEST_F(ScrollRectTest, ASidewaysListTakesTheWheelsUpAndDownAsLeftAndRight) {
  scroll->horizontal = true;
  scroll->vertical = false;
  // Now the content hangs from the left edge and fills the height. It rests at x = 0, and showing
  // what lies to the right means moving it to negative x.
  RectTransform& c = content->transform();
  c.anchorMin = {0.f, 0.f};
  c.anchorMax = {0.f, 1.f};
  c.pivot = {0.f, 0.5f};
  c.sizeDelta = {3000.f, 0.f};
  Step();
  Scroll({540, 900}, {0.f, -1.f});
  Step();
  EXPECT_FLOAT_EQ(c.anchoredPosition.x, -scroll->scrollSensitivity) << "down the wheel goes on to the right";
}

}  // namespace
}  // namespace engine
