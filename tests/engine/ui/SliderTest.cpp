/*
 * Presses and drags along a slider's track and checks its value, its announcements and the
 * rectangles it drives. Track() turns a fraction of the track into a canvas point, and with a
 * range of 0 to 10 the expected value is ten times that fraction. The listener records every
 * announced value, so the tests can also tell when a change stayed silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiInputFixture.h"

namespace engine {
namespace {

using testing::UiInputFixture;

// A 0..10 slider whose track runs from x = 40 to x = 1040 at y = 500.
class SliderTest : public UiInputFixture {
 protected:
  void SetUp() override {
    UiInputFixture::SetUp();
    GameObject* root = MakeBox(canvas, "Slider", {40, 450, 1000, 100});
    slider = root->AddComponent<Slider>();
    GameObject* fillArea = GameObject::Create("Fill Area", root);
    fillArea->transform().Stretch();
    fill = MakeBox(fillArea, "Fill", {0, 0, 0, 0});
    // The slider places the fill and the handle through their anchors, so the leftover size here
    // and the offset below are zeroed; otherwise they would shift the result.
    fill->transform().sizeDelta = {};
    GameObject* handleArea = GameObject::Create("Handle Area", root);
    handleArea->transform().Stretch();
    handle = MakeBox(handleArea, "Handle", {0, 0, 60, 100});
    handle->transform().anchoredPosition = {};
    slider->SetFillRect(&fill->transform());
    slider->SetHandleRect(&handle->transform());
    slider->SetMaxValue(10.f);
    // Added after the range is set, so setup leaves nothing in the record.
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  static Vector2 Track(float fraction) { return {40.f + 1000.f * fraction, 500.f}; }

  Slider* slider = nullptr;
  GameObject* fill = nullptr;
  GameObject* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveTheRects) {
  Press(Track(0.25f), 1);
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  MoveTo(Track(0.26f), 1);  // below the drag threshold, yet a slider follows at once
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 2.6f);
  MoveTo(Track(0.75f), 1);
  // No frame is stepped between these moves, yet 7.5 is recorded before 10: queued moves are
  // handled one by one, and the last is clamped.
  MoveTo(Track(1.4f), 1);  // past the end
  Release(Track(1.4f), 1);
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  EXPECT_EQ(values.size(), 4u);
  EXPECT_FLOAT_EQ(values[2], 7.5f);

  slider->SetValue(7.5f);
  EXPECT_FLOAT_EQ(fill->transform().anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(fill->transform().anchorMin.x, 0.f);
  EXPECT_FLOAT_EQ(handle->transform().anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(handle->transform().anchorMax.x, 0.75f);
  EXPECT_NEAR(handle->transform().worldRect().center().x, Track(0.75f).x, 0.01f);
}

// 2.3 rounds to 2, while 2.7 and 2.8 both round to 3.
TEST_F(SliderTest, WholeNumbersRoundEveryValue) {
  slider->SetWholeNumbers(true);
  Press(Track(0.23f), 1);
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 2.f);
  MoveTo(Track(0.27f), 1);
  MoveTo(Track(0.28f), 1);  // still 3: no second announcement
  Release(Track(0.28f), 1);
  Step();
  EXPECT_EQ(values, (std::vector<float>{2.f, 3.f}));
  slider->SetValue(6.6f);
  EXPECT_FLOAT_EQ(slider->value(), 7.f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
}

// At 5 the handle spans x 510 to 570, so pressing at 560 grabs it 20 right of its centre. That
// offset is kept: without it the press would give 5.2. Moving to 660 counts as 640, which is 6.
TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump) {
  slider->SetValueWithoutNotify(5.f);
  Press({Track(0.5f).x + 20.f, 500.f}, 1);
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 5.f);
  MoveTo({Track(0.6f).x + 20.f, 500.f}, 1);
  Release({Track(0.6f).x + 20.f, 500.f}, 1);
  Step();
  EXPECT_NEAR(slider->value(), 6.f, 1e-4f);
  EXPECT_EQ(values.size(), 1u);
}

TEST_F(SliderTest, NotInteractableIgnoresTheFinger) {
  slider->SetInteractable(false);
  Drag(Track(0.1f), Track(0.9f), 4, 1);
  EXPECT_FLOAT_EQ(slider->value(), 0.f);
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace engine
