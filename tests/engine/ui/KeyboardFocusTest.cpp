/*
 * Moves the selection through a dialog with the keyboard and checks which control is selected,
 * which one carries the focus ring and which buttons were clicked. Keys act only inside a
 * navigation scope, which Open() sets. While the focus is hidden, the first key merely makes it
 * visible and later keys move or press, so many tests spend one key before the one they are about.
 * Mouse and finger input hides the focus again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiInputFixture.h"

namespace engine {
namespace {

using testing::UiInputFixture;

// A dialog with two buttons and a toggle in a row, opened the way the popup stack opens one: it is
// the keys' scope and its first button is selected.
class KeyboardFocusTest : public UiInputFixture {
 protected:
  void SetUp() override {
    UiInputFixture::SetUp();
    dialog = MakeBox(canvas, "Dialog", {0, 0, 1080, 1920});
    first = AddButton("First", {90, 900, 260, 120});
    second = AddButton("Second", {410, 900, 260, 120});
    toggle = MakeBox(dialog, "Toggle", {730, 900, 260, 120})->AddComponent<Toggle>();
  }

  // The listener keeps its own copy of the name, since the parameter is gone by the time a click
  // arrives.
  Button* AddButton(const std::string& name, Rect r) {
    auto* button = MakeBox(dialog, name, r)->AddComponent<Button>();
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  void Open() {
    events().SetNavigationScope(dialog);
    events().SetSelectedGameObject(&first->gameObject());
  }
  // Unlike a press and release within one frame, the key stays down for a whole step, so press and
  // release are handled in separate frames.
  void Key(KeyCode key) {
    PressKey(key);
    Step();
    ReleaseKey(key);
    Step();
  }
  static std::string Selected() {
    const GameObject* selected = events().currentSelectedGameObject();
    return selected ? selected->name() : "none";
  }
  // The ring is a child of the control it marks, so its parent tells where the focus is shown. An
  // inactive ring counts as no ring.
  static const GameObject* RingOn() {
    const GameObject* ring = events().focusHighlight().shown();
    return ring && ring->activeInHierarchy() ? ring->parent() : nullptr;
  }

  // The centre of the first button: 90 + 260 / 2 and 900 + 120 / 2.
  const Vector2 kFirst{220, 960};
  GameObject* dialog = nullptr;
  Button* first = nullptr;
  Button* second = nullptr;
  Toggle* toggle = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(KeyboardFocusTest, WithoutAScopeKeysLeaveTheUiAlone) {
  Tap(kFirst);
  ASSERT_EQ(clicks, std::vector<std::string>{"First"});
  // Return is sent twice so that the test would still catch a press if the first key were used up
  // by showing the focus.
  for (KeyCode key : {KeyCode::Tab, KeyCode::Right, KeyCode::Return, KeyCode::Return}) Key(key);
  EXPECT_EQ(clicks, std::vector<std::string>{"First"}) << "no key presses the button the mouse selected";
  EXPECT_EQ(Selected(), "First");
  EXPECT_EQ(RingOn(), nullptr);
}

TEST_F(KeyboardFocusTest, TheFirstKeyShowsTheFocusThenKeysMoveAndPress) {
  Open();
  ASSERT_FALSE(events().focusVisible());
  Key(KeyCode::Right);
  EXPECT_EQ(Selected(), "First") << "the first key only shows where the focus is";
  EXPECT_TRUE(events().focusVisible());
  Key(KeyCode::Right);
  EXPECT_EQ(Selected(), "Second");
  Key(KeyCode::Tab);
  EXPECT_EQ(Selected(), "Toggle");
  Key(KeyCode::Return);
  EXPECT_TRUE(toggle->isOn());
  Key(KeyCode::Space);
  EXPECT_FALSE(toggle->isOn());
  Key(KeyCode::Tab);
  EXPECT_EQ(Selected(), "First") << "Tab wraps";
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"First"});

  // Shift stays down across the whole Key() call, which steps twice, and is released only after
  // the check.
  PressKey(KeyCode::RightShift);
  Key(KeyCode::Tab);
  EXPECT_EQ(Selected(), "Toggle") << "Shift+Tab goes back, wrapping";
  ReleaseKey(KeyCode::RightShift);
  Key(KeyCode::Tab);
  EXPECT_EQ(Selected(), "First");
}

TEST_F(KeyboardFocusTest, HoldingEnterPressesOnce) {
  Open();
  // Uses up the key that only shows the focus, so that the Return below really presses.
  Key(KeyCode::Tab);
  PressKey(KeyCode::Return);
  Step();
  for (int i = 0; i < 3; ++i) {
    // Further down events with no release between them stand for a key being held; they must not
    // add clicks.
    backend().InjectKey({KeyCode::Return, true, true});
    Step();
  }
  ReleaseKey(KeyCode::Return);
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"First"});
}

TEST_F(KeyboardFocusTest, TheRingMarksTheFocusUntilTheMouseOrAFingerIsUsed) {
  Open();
  Key(KeyCode::Tab);
  EXPECT_EQ(RingOn(), &first->gameObject());
  Key(KeyCode::Right);
  EXPECT_EQ(RingOn(), &second->gameObject()) << "the ring follows the focus";
  // The ring lies over the control, so as a raycast target it could catch the press meant for the
  // control under it.
  EXPECT_FALSE(events().focusHighlight().shown()->GetComponent<Graphic>()->raycastTarget);

  MoveTo({540, 300});
  Step();
  EXPECT_EQ(RingOn(), nullptr) << "moving the mouse hides it";
  Key(KeyCode::Left);
  EXPECT_EQ(Selected(), "Second") << "the key after the mouse only shows the focus again";
  EXPECT_EQ(RingOn(), &second->gameObject());

  // The centre of the second button, 410 + 260 / 2, in screen coordinates as the pointer events
  // need them.
  const Vector2 onSecond = CanvasToScreen({540, 960});
  // The last flag marks a pointer made from a key press, and it is what keeps the ring from being
  // hidden as it is for a real finger.
  backend().InjectPointer({PointerEvent::Type::Down, 100, onSecond, true});
  Step();
  backend().InjectPointer({PointerEvent::Type::Up, 100, onSecond, true});
  Step();
  ASSERT_EQ(clicks, std::vector<std::string>{"Second"});
  EXPECT_EQ(RingOn(), &second->gameObject()) << "a key standing in for a finger is still the keyboard";

  Tap({540, 300}, 1);
  EXPECT_EQ(RingOn(), nullptr) << "a finger hides it";
  EXPECT_EQ(Selected(), "none") << "a press beside the controls drops the selection";
  // With nothing selected there is no place to move from, so Down selects the first control.
  Key(KeyCode::Down);
  EXPECT_EQ(Selected(), "First") << "a lost focus starts over at the first control";
}

TEST_F(KeyboardFocusTest, NothingDrawnOverTheControlLetsAKeyPressIt) {
  Open();
  Key(KeyCode::Tab);
  GameObject* cover = MakeCanvas("Cover", 5);
  // It fills the whole 1080 x 1920 canvas and so covers each control of the dialog. The selection
  // stays on the first button, which is why Return works as soon as the cover is inactive.
  MakeBox(cover, "Advert", {0, 0, 1080, 1920});
  Key(KeyCode::Return);
  EXPECT_TRUE(clicks.empty());
  cover->SetActive(false);
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"First"});
}

TEST_F(KeyboardFocusTest, ScopesKeepTheSelectionInside) {
  Open();
  GameObject* other = MakeBox(canvas, "Other", {90, 300, 260, 120});
  other->AddComponent<Button>();
  events().SetNavigationScope(other);
  EXPECT_EQ(Selected(), "none") << "a selection outside the new scope is dropped";
  Key(KeyCode::Tab);
  // The first Tab selects the only control in the scope and the second wraps back to it, although
  // the dialog's buttons are on the same canvas.
  Key(KeyCode::Tab);
  EXPECT_EQ(Selected(), "Other") << "only the scope's controls are reached";

  events().SetNavigationScope(dialog);
  events().SetSelectedGameObject(&second->gameObject());
  events().SetNavigationScope(nullptr);
  EXPECT_EQ(Selected(), "none") << "clearing the scope drops the selection inside it";
  Key(KeyCode::Tab);
  EXPECT_EQ(Selected(), "none");
}

TEST_F(KeyboardFocusTest, EnterEditsATextFieldAndEndsTheEdit) {
  GameObject* box = MakeBox(dialog, "Name", {90, 600, 900, 120});
  auto* field = box->AddComponent<InputField>();
  GameObject* label = GameObject::Create("Text", box);
  label->transform().Stretch();
  field->SetTextComponent(label->AddComponent<Text>());
  Open();
  // The first Down only shows the focus on the first button; the second moves to the field, which
  // lies below the row at y 600.
  Key(KeyCode::Down);
  Key(KeyCode::Down);
  ASSERT_EQ(Selected(), "Name");
  Key(KeyCode::Return);
  ASSERT_TRUE(field->isFocused());
  backend().InjectText("a b");
  // The space arrives both as text and as a key in one frame, as from a real keyboard. The text
  // must go in once, and the key must neither end the edit nor press a control.
  PressKey(KeyCode::Space);
  Step();
  ReleaseKey(KeyCode::Space);
  Step();
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "a b");
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace engine
