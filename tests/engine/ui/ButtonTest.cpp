/*
 * Sends touches at a button through the UI input fixture and counts the clicks it announces. A
 * table pairs an optional setup with a gesture and the expected count, and one parameterised test
 * runs its rows. Two further tests cover the tint of the target graphic and listeners that change
 * the listener list during a click.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiInputFixture.h"

namespace engine {
namespace {

using testing::UiInputFixture;

class ButtonTest : public UiInputFixture {
 protected:
  // A 400 x 200 button centred at (540, 500) inside a full-screen panel.
  void SetUp() override {
    // The base fixture goes first because the boxes below are built on the canvas it provides.
    UiInputFixture::SetUp();
    panel = MakeBox(canvas, "Panel", {0, 0, 1080, 1920});
    button = MakeBox(panel, "Button", {340, 400, 400, 200})->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  GameObject* panel = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

// Declared early to break a cycle: a case holds a gesture that takes the fixture, and the fixture
// takes the case as its parameter.
class ButtonClicks;

struct ClickCase {
  const char* name;
  // May be empty. The test checks before calling, as calling an empty std::function throws.
  std::function<void(Button&, GameObject& panel)> setup;
  std::function<void(ButtonClicks&)> gesture;
  int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ButtonClicks : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {
 public:
  // Gestures reach the fixture's protected input helpers through these.
  void TapAt(Vector2 p) { Tap(p, 1); }
  // Press, move and release all use pointer 1, so they form one touch, and each is followed by a
  // frame of its own.
  void PressAt(Vector2 p) { Press(p, 1); Step(); }
  void MoveAt(Vector2 p) { MoveTo(p, 1); Step(); }
  void ReleaseAt(Vector2 p) { Release(p, 1); Step(); }
};

TEST_P(ButtonClicks, ClickOnlyWhenReleasedOnAUsableButton) {
  const ClickCase& c = GetParam();
  if (c.setup) c.setup(*button, *panel);
  c.gesture(*this);
  EXPECT_EQ(clicks, c.clicks);
}

// The button spans x 340 to 740 and y 400 to 600. The outside point misses it but is still on the
// full-screen panel.
const Vector2 kInside{540, 500};
const Vector2 kOutside{540, 900};

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClicks,
    ::testing::Values(
        ClickCase{"Tap", nullptr, [](ButtonClicks& g) { g.TapAt(kInside); }, 1},
        ClickCase{"ReleasedOutside", nullptr,
                  [](ButtonClicks& g) {
                    g.PressAt(kInside);
                    g.MoveAt(kOutside);
                    g.ReleaseAt(kOutside);
                  },
                  0},
        ClickCase{"PressedOutsideReleasedInside", nullptr,
                  [](ButtonClicks& g) {
                    // Lifting over the button is not enough, because the press did not begin on
                    // it.
                    g.PressAt(kOutside);
                    g.MoveAt(kInside);
                    g.ReleaseAt(kInside);
                  },
                  0},
        ClickCase{"SlidOffAndBackOn", nullptr,
                  [](ButtonClicks& g) {
                    g.PressAt(kInside);
                    g.MoveAt(kOutside);
                    // Another point inside the button: leaving it does not cancel the press, and
                    // the lift need not be where the press was.
                    g.MoveAt({600, 450});
                    g.ReleaseAt({600, 450});
                  },
                  1},
        ClickCase{"NotInteractable", [](Button& b, GameObject&) { b.SetInteractable(false); },
                  [](ButtonClicks& g) { g.TapAt(kInside); }, 0},
        ClickCase{"GroupNotInteractable",
                  [](Button&, GameObject& panel) {
                    // The group sits on the parent, so the flag has to reach the button through
                    // the hierarchy.
                    panel.AddComponent<CanvasGroup>()->interactable = false;
                  },
                  [](ButtonClicks& g) { g.TapAt(kInside); }, 0},
        ClickCase{"InnerGroupIgnoresParents",
                  [](Button& b, GameObject& panel) {
                    panel.AddComponent<CanvasGroup>()->interactable = false;
                    // The button's own group shuts out the panel's flag, so the button is usable
                    // again.
                    b.gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
                  },
                  [](ButtonClicks& g) { g.TapAt(kInside); }, 1},
        ClickCase{"DisabledComponent", [](Button& b, GameObject&) { b.SetEnabled(false); },
                  [](ButtonClicks& g) { g.TapAt(kInside); }, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TargetGraphicIsTintedByState) {
  auto* image = button->GetComponent<Image>();
  image->color = Color::Hex(0x336699);
  button->SetTargetGraphic(image);
  button->colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.f};
  button->colors.disabledColor = Color{1.f, 1.f, 1.f, 0.25f};

  Press(kInside, 1);
  Step();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  // The tint multiplies the graphic's own colour: blue 0x99 is 153 / 255 = 0.6, and pressed it
  // becomes 0.6 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(image->color.b, 0.6f * 0.5f);
  Release(kInside, 1);
  Step();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
  // Compared exactly, so the tint must be worked out from the kept base colour and not undone by
  // dividing.
  EXPECT_EQ(image->color, Color::Hex(0x336699));
  button->SetInteractable(false);
  // No step in between: the disabled tint shows as soon as the flag changes.
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
}

TEST_F(ButtonTest, ListenersMayRemoveThemselvesWhileTheClickIsAnnounced) {
  int once = 0;
  int id = 0;
  // The lambda reads id by reference, since AddListener returns the value only after the lambda
  // has been made.
  id = button->onClick.AddListener([&] {
    ++once;
    button->onClick.RemoveListener(id);
  });
  int late = 0;
  // Each tap adds one more inner listener. The first tap's listener hears the second tap, and the
  // one added by the second hears nothing, which leaves late at 1.
  button->onClick.AddListener([&] { button->onClick.AddListener([&] { ++late; }); });
  Tap(kInside, 1);
  Tap(kInside, 1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(late, 1) << "a listener added during a click first hears the next one";
}

}  // namespace
}  // namespace engine
