/*
 * Checks how keyboard-style focus travels between the controls of a dialog. The fixture builds six
 * buttons under one box, and the tests build a Navigation over that box and compare the names it
 * gives for directional moves, for tab steps and for its whole reading order. Navigation is
 * constructed after the controls are in the state to be tested. Heights grow upwards, so the first
 * control in reading order has the largest y.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Navigation.h"
#include "tests/engine/ui/UiInputFixture.h"

namespace engine {
namespace {

using testing::UiInputFixture;

// A dialog laid out like a result screen: a close button in the corner, a heart, a wide action,
// a card, and two buttons side by side at the bottom.
class NavigationTest : public UiInputFixture {
 protected:
  void SetUp() override {
    UiInputFixture::SetUp();
    // The dialog fills the 1080 x 1920 canvas from its corner, so the button rectangles below can
    // be read as canvas coordinates.
    dialog = MakeBox(canvas, "Dialog", {0, 0, 1080, 1920});
    Add("Close", {852, 1452, 96, 96});
    Add("Heart", {745, 1145, 110, 110});
    Add("Wide", {200, 930, 680, 140});
    Add("Card", {90, 595, 900, 210});
    Add("Lobby", {135, 235, 380, 130});
    Add("Replay", {565, 235, 380, 130});
  }

  Button* Add(const std::string& name, Rect r) { return MakeBox(dialog, name, r)->AddComponent<Button>(); }
  // The name must be one passed to Add, since the lookup result is used without a check.
  Selectable* Control(const std::string& name) const {
    return dialog->Find(name)->GetComponent<Selectable>();
  }
  // Null becomes "none", which lets the expectations state "no control that way" as an ordinary
  // name.
  static std::string NameOf(const Selectable* control) { return control ? control->gameObject().name() : "none"; }
  static std::vector<std::string> Names(const Navigation& navigation) {
    std::vector<std::string> names;
    for (const Selectable* control : navigation.controls()) names.push_back(NameOf(control));
    return names;
  }

  GameObject* dialog = nullptr;
};

struct MoveCase {
  const char* why;
  const char* from;
  MoveDirection direction;
  const char* to;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of its pointers.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.from << " " << static_cast<int>(c.direction) << ": " << c.why;
}

class NavigationMoves : public NavigationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(NavigationMoves, GoToTheNearestControlThatWay) {
  const MoveCase& c = GetParam();
  const Navigation navigation(*dialog);
  EXPECT_EQ(NameOf(navigation.Move(*Control(c.from), c.direction)), c.to) << c.why;
}

// Centres explain the choices. From Card (540, 700), Lobby and Replay lie at offsets (-215, -400)
// and (215, -400), an exact tie. From Wide (540, 1000) to the right, Heart is at (260, 200) and
// Replay at (215, -700), so Heart wins although Replay is closer sideways.
INSTANTIATE_TEST_SUITE_P(
    Layout, NavigationMoves,
    ::testing::Values(MoveCase{"straight below", "Wide", MoveDirection::Down, "Card"},
                      MoveCase{"two equally near: the first in reading order", "Card", MoveDirection::Down, "Lobby"},
                      MoveCase{"along the row", "Lobby", MoveDirection::Right, "Replay"},
                      MoveCase{"back along the row", "Replay", MoveDirection::Left, "Lobby"},
                      MoveCase{"no wrap at the left edge", "Lobby", MoveDirection::Left, "none"},
                      MoveCase{"nothing below the last row", "Replay", MoveDirection::Down, "none"},
                      MoveCase{"up from a side button to the card over both", "Replay", MoveDirection::Up, "Card"},
                      MoveCase{"straight above", "Card", MoveDirection::Up, "Wide"},
                      MoveCase{"the nearer of two above, not the corner", "Wide", MoveDirection::Up, "Heart"},
                      MoveCase{"the next one down, not the card beyond it", "Heart", MoveDirection::Down, "Wide"},
                      MoveCase{"the corner button sits down to the right", "Close", MoveDirection::Down, "Heart"},
                      MoveCase{"a little up beats far down to the side", "Wide", MoveDirection::Right, "Heart"}));

// With no current control, stepping forwards starts at the first and stepping backwards at the
// last.
TEST_F(NavigationTest, TabGoesInReadingOrderAndWraps) {
  const Navigation navigation(*dialog);
  EXPECT_EQ(Names(navigation), (std::vector<std::string>{"Close", "Heart", "Wide", "Card", "Lobby", "Replay"}));
  EXPECT_EQ(NameOf(navigation.Next(Control("Lobby"), true)), "Replay");
  EXPECT_EQ(NameOf(navigation.Next(Control("Replay"), true)), "Close");
  EXPECT_EQ(NameOf(navigation.Next(Control("Close"), false)), "Replay");
  EXPECT_EQ(NameOf(navigation.Next(nullptr, true)), "Close");
  EXPECT_EQ(NameOf(navigation.Next(nullptr, false)), "Replay");
}

// Right has the highest centre, 500, and opens the row. LowerLeft at 470 is 30 lower and joins it,
// then sorts first by x; Below at 350 is 150 lower, more than the height of 100, and starts a new
// row.
TEST_F(NavigationTest, ARowIsEveryControlWithinTheHeightOfItsFirst) {
  GameObject* row = MakeBox(canvas, "Row", {0, 0, 1080, 1920});
  MakeBox(row, "Right", {600, 450, 200, 100})->AddComponent<Button>();
  MakeBox(row, "LowerLeft", {100, 420, 200, 100})->AddComponent<Button>();
  MakeBox(row, "Below", {350, 300, 200, 100})->AddComponent<Button>();
  EXPECT_EQ(Names(Navigation(*row)), (std::vector<std::string>{"LowerLeft", "Right", "Below"}));
}

// At scale zero the children collapse onto one point in world space, so neither the order nor the
// moves can rest on world positions.
TEST_F(NavigationTest, AnOpeningDialogAlreadyHasItsOrder) {
  dialog->transform().localScale = {0.f, 0.f};
  const Navigation navigation(*dialog);
  EXPECT_EQ(Names(navigation), (std::vector<std::string>{"Close", "Heart", "Wide", "Card", "Lobby", "Replay"}));
  EXPECT_EQ(NameOf(navigation.Move(*Control("Lobby"), MoveDirection::Right)), "Replay");
}

// Four controls are ruled out in four different ways, which also leaves nothing above Lobby to
// move to.
TEST_F(NavigationTest, OnlyUsableControlsCount) {
  Control("Close")->gameObject().SetActive(false);
  Control("Heart")->SetInteractable(false);
  Control("Wide")->SetEnabled(false);
  Control("Card")->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  const Navigation navigation(*dialog);
  EXPECT_EQ(Names(navigation), (std::vector<std::string>{"Lobby", "Replay"}));
  EXPECT_EQ(NameOf(navigation.Move(*Control("Lobby"), MoveDirection::Up)), "none");

  // A group on the dialog itself reaches Lobby and Replay, the two still left.
  dialog->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_TRUE(Navigation(*dialog).controls().empty()) << "a closing dialog lets no key in";
}

}  // namespace
}  // namespace engine
