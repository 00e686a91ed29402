/*
 * Taps toggles and calls their setters, then checks the on states, the check marks and the order
 * of announcements, with and without a group. The group acts on the toggles once a frame has been
 * stepped, so the grouped tests step first and then clear the record of what that caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiInputFixture.h"

namespace engine {
namespace {

using testing::UiInputFixture;

// Three toggles side by side in one group, each announcing changes as "name=on/off".
class ToggleTest : public UiInputFixture {
 protected:
  void SetUp() override {
    UiInputFixture::SetUp();
    group = canvas->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      const std::string name(1, static_cast<char>('a' + i));
      GameObject* box = MakeBox(canvas, name, {i * 300.f, 0, 200, 200});
      auto* toggle = box->AddComponent<Toggle>();
      toggle->SetGraphic(MakeBox(box, "Check", {50, 50, 100, 100})->GetComponent<Image>());
      toggle->SetGroup(group);
      // The name is captured by value because it ends with the loop pass, long before the toggle
      // announces anything.
      toggle->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? "=on" : "=off")); });
      toggles.push_back(toggle);
    }
  }
  // The centre of a box also lies inside its check mark, so a tap there works whether or not the
  // mark is shown.
  Vector2 At(int i) const { return {i * 300.f + 100.f, 100.f}; }

  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  Step();
  EXPECT_TRUE(toggles[0]->isOn()) << "a group that cannot be empty turns its first toggle on";
  EXPECT_TRUE(toggles[0]->graphic()->enabled());
  EXPECT_FALSE(toggles[1]->graphic()->enabled());
  changes.clear();

  Tap(At(1), 1);
  // The old toggle is announced off before the new one is announced on.
  EXPECT_EQ(changes, (std::vector<std::string>{"a=off", "b=on"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
  EXPECT_FALSE(toggles[0]->graphic()->enabled());
  EXPECT_TRUE(toggles[1]->graphic()->enabled());

  Tap(At(1), 1);
  EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
  EXPECT_EQ(changes.size(), 2u);

  group->allowSwitchOff = true;
  Tap(At(1), 1);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes.back(), "b=off");
}

TEST_F(ToggleTest, QuietSetterStaysExclusiveWithoutAnnouncing) {
  Step();
  changes.clear();
  // The first toggle goes off as silently as the third goes on; neither reaches the record.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
  EXPECT_FALSE(toggles[0]->isOn());

  toggles[1]->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"c=off", "b=on"}));
}

TEST_F(ToggleTest, TogglesOutsideAGroupFlipIndependently) {
  // Leaving the group before the first frame means no toggle has been switched on yet, so each
  // starts off.
  for (Toggle* t : toggles) t->SetGroup(nullptr);
  Tap(At(0), 1);
  Tap(At(2), 1);
  Tap(At(0), 1);
  EXPECT_EQ(changes, (std::vector<std::string>{"a=on", "c=on", "a=off"}));
  toggles[2]->SetInteractable(false);
  Tap(At(2), 1);
  EXPECT_TRUE(toggles[2]->isOn());
}

}  // namespace
}  // namespace engine
