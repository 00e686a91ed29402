/*
 * Checks where keyboard focus goes as popups open, cover each other and close. Each test registers
 * dialogs with three named buttons, opens them and reads the selected object from the current
 * EventSystem. The navigation scope is expected to follow the top popup, and the button names
 * carry a prefix that tells which popup owns the focus.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "frame/PopupStyle.h"
#include "tests/frame/PopupFixture.h"

namespace emberglen::testing {
namespace {

constexpr PopupType kBelow = PopupType::PopupTileBuy;
constexpr PopupType kAbove = PopupType::PopupDailySpin;

// A probe popup with a button over a row of two, all of them named after `prefix`.
struct DialogFlags {
  const char* prefix = "";
  // Lets the popup below stay active, so its buttons remain as possible but unwanted targets for
  // the keys.
  bool canOverlapPopup = false;
  // Starts the keys on the right-hand button; unusable when `startDisabled` is set.
  bool startRight = false;
  bool startDisabled = false;
};

void RegisterDialog(PopupType type, DialogFlags flags) {
  PopupList::Register(type, [flags](engine::GameObject& root) {
    root.transform().sizeDelta = {600.f, 400.f};
    root.AddComponent<engine::Image>();
    auto* popup = root.AddComponent<ProbePopup>();
    popup->canOverlapPopup = flags.canOverlapPopup;
    const auto add = [&](const char* name, engine::Vector2 position) {
      // The name joins prefix and button, so "Above" and "Top" give "AboveTop".
      engine::GameObject* object = PopupStyle::Box(std::string(flags.prefix) + name, &root, position, {200.f, 100.f});
      object->AddComponent<engine::Image>();
      return object->AddComponent<engine::Button>();
    };
    add("Top", {0.f, 100.f});
    add("Left", {-150.f, -100.f});
    engine::Button* right = add("Right", {150.f, -100.f});
    // Without this the popup names no start, and focus goes to the first control in reading order.
    if (flags.startRight) popup->firstSelected = right;
    // The button stays named as the start although it cannot be used, which is the case the
    // fallback has to handle.
    if (flags.startDisabled) right->SetInteractable(false);
  });
}

class PopupFocusTest : public PopupFixture {
 protected:
  static engine::EventSystem& Events() { return *engine::EventSystem::Current(); }
  // Gives "none" when nothing is selected, so callers can compare strings without a null check.
  static std::string Selected() {
    const engine::GameObject* selected = Events().currentSelectedGameObject();
    return selected ? selected->name() : "none";
  }
  void Key(engine::KeyCode key) {
    PressKey(key);
    Step();
    ReleaseKey(key);
    Step();
  }
};

TEST_F(PopupFocusTest, TheFocusStaysInTheTopPopup) {
  RegisterDialog(kBelow, {.prefix = "Below"});
  RegisterDialog(kAbove, {.prefix = "Above", .canOverlapPopup = true});
  ProbePopup* below = OpenProbe(kBelow);
  // Focus is set by opening alone, before the animation has run.
  EXPECT_EQ(Selected(), "BelowTop") << "the first control in reading order";
  StepOpenAnimation();

  ProbePopup* above = OpenProbe(kAbove);
  ASSERT_TRUE(below->gameObject().activeInHierarchy()) << "the popup below stays in sight";
  // The scope is what keeps the keys away from the lower popup, since its buttons are still
  // active.
  EXPECT_EQ(Events().navigationScope(), &above->gameObject());
  EXPECT_EQ(Selected(), "AboveTop");
  StepOpenAnimation();
  // Four Tabs over three buttons go past the last one, and the arrows push towards the edges,
  // where focus could slip into the popup below.
  for (engine::KeyCode key : {engine::KeyCode::Tab, engine::KeyCode::Tab, engine::KeyCode::Tab, engine::KeyCode::Tab,
                              engine::KeyCode::Down, engine::KeyCode::Left, engine::KeyCode::Left,
                              engine::KeyCode::Up, engine::KeyCode::Right, engine::KeyCode::Right}) {
    Key(key);
    // rfind from position 0 returns 0 only if the name starts with "Above".
    EXPECT_EQ(Selected().rfind("Above", 0), 0u) << Selected();
  }

  above->OnPopupClose();
  EXPECT_EQ(Events().navigationScope(), &below->gameObject());
  EXPECT_EQ(Selected(), "BelowTop") << "the popup shown again gives its first control the focus";
  PopupManager::Instance()->CloseAllPopup();
  // With no popup left, both the scope and the selection have to be cleared.
  EXPECT_EQ(Events().navigationScope(), nullptr);
  EXPECT_EQ(Selected(), "none");
}

TEST_F(PopupFocusTest, APopupMayNameWhereTheKeysStart) {
  RegisterDialog(kBelow, {.startRight = true});
  RegisterDialog(kAbove, {.startRight = true, .startDisabled = true});
  OpenProbe(kBelow);
  EXPECT_EQ(Selected(), "Right");
  OpenProbe(kAbove);
  EXPECT_EQ(Selected(), "Top") << "an unusable start falls back to the first control";
}

TEST_F(PopupFocusTest, TheRingIsTheCommittedRingInThePalettesColour) {
  RegisterDialog(kBelow, {});
  OpenProbe(kBelow);
  StepOpenAnimation();
  // Opening has already selected "Top", and the ring is expected there after this key press, so
  // the first Tab reveals the focus without moving it.
  Key(engine::KeyCode::Tab);
  const engine::GameObject* ring = Events().focusHighlight().shown();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->parent()->name(), "Top");
  const auto* image = ring->GetComponent<engine::Image>();
  EXPECT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->color, Palette::Get(Hue::Glow));
  // If the palette had no such colour, both sides above could be equal to the missing colour, so
  // that case is ruled out here.
  EXPECT_NE(image->color, Palette::kMissing);
}

}  // namespace
}  // namespace emberglen::testing
