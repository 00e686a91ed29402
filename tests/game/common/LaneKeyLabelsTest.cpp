/*
 * Checks when the key captions over the classic board's lanes are visible and which keys they
 * name. The fixture lays one short run, and the parameterised cases play it once, write a play
 * count and restart, so each case depends on two inputs: runs already started and whether keys
 * began the last one. The remaining tests time the fade in frames and compare captions built
 * before and after a bindings file exists.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/KeyboardLanes.h"
#include "game/common/LaneKeyLabels.h"
#include "tests/game/classic/ClassicBoardFixture.h"

namespace emberglen::testing {
namespace {

// A run laid on the classic board, with the desktop's lane keys.
class KeyLabels : public ClassicBoardFixture {
 protected:
  void SetUp() override {
    ClassicBoardFixture::SetUp();
    engine::GameObject::Create("Players")->AddComponent<KeyboardLanes>();
    Lay({Key("E0", 4), Key("C0", 6), Key("D0", 8), Key("F0", 10), Key("E0", 12)});
  }

  static void SetPlays(int plays) {
    // Replaces the whole list with one record, so nothing an earlier run stored can affect the
    // count.
    SongUserData song;
    song.playCount = plays;
    PlayerDataManager::Instance()->userData.songUserData = {song};
  }

  // Starts the laid run, from the keyboard or by touch, then lays the next one on a record that
  // has started `plays` runs.
  void PlayThenReplay(bool fromTheKeyboard, int plays) {
    // The press and the release each get a frame of their own, so the run sees a full key stroke.
    // The count is written after this run has begun and just before the restart, which therefore
    // meets exactly `plays`.
    StartFrozen();
    if (fromTheKeyboard) {
      PressKey(engine::KeyCode::D);
      Step();
      ReleaseKey(engine::KeyCode::D);
      Step();
    }
    SetPlays(plays);
    game->RestartGame();
    Step();
  }

  bool Showing() const { return board->laneKeyLabels->IsShowing(); }
};

struct LabelCase {
  const char* name;
  int plays;
  bool lastRunFromTheKeyboard;
  bool shown;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class KeyLabelsShown : public KeyLabels, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(KeyLabelsShown, OnTheFirstRunsAndAfterAKeyboardRun) {
  const LabelCase& c = GetParam();
  PlayThenReplay(c.lastRunFromTheKeyboard, c.plays);
  EXPECT_EQ(Showing(), c.shown);
}

// The limit lies between 2 and 3 earlier runs: after touches, 2 still shows the labels and 3 hides
// them. With 9 runs the keyboard alone decides.
INSTANTIATE_TEST_SUITE_P(Runs, KeyLabelsShown,
                         ::testing::Values(LabelCase{"FirstRun", 0, false, true},
                                           LabelCase{"ThirdRun", 2, false, true},
                                           LabelCase{"FourthRunAfterTouches", 3, false, false},
                                           LabelCase{"LaterRunAfterKeys", 9, true, true},
                                           LabelCase{"LaterRunAfterTouches", 9, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyLabels, ShowUntilTheRunIsUnderWayThenFade) {
  Step(200);
  EXPECT_TRUE(Showing()) << "the start screen keeps them";
  Tap(Centre(0, 1));
  ASSERT_TRUE(game->isPlaying);
  // Frames are counted at 50 a second. This stops 5 frames short of the fade; the next step adds
  // the fade plus 10, ending 5 frames after it.
  Step(static_cast<int>(LaneKeyLabels::kShownSeconds * 50.f) - 5);
  EXPECT_TRUE(Showing());
  Step(static_cast<int>(LaneKeyLabels::kFadeSeconds * 50.f) + 10);
  EXPECT_FALSE(Showing());
}

TEST_F(KeyLabels, EachColumnShowsTheKeyBoundToIt) {
  // The temporary stream closes at the end of this statement, so the bindings are on disk before
  // the new labels are created.
  std::ofstream(LaneKeyBindings::DefaultFile()) << R"({"lanes": ["A", "S", "Left", "Space"]})";
  const LaneKeyLabels* labels = LaneKeyLabels::Create(engine::GameObject::Create("View"));
  std::vector<std::string> texts;
  for (const engine::Text* label : labels->labels) texts.push_back(label->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "S", "Left", "Space"}));
  const std::vector<std::string> defaults{"D", "F", "J", "K"};
  std::vector<std::string> boardTexts;
  for (const engine::Text* label : board->laneKeyLabels->labels) boardTexts.push_back(label->text);
  EXPECT_EQ(boardTexts, defaults) << "the board built before the file keeps the keys it was built with";
}

}  // namespace
}  // namespace emberglen::testing
