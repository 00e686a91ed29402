#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/classic/GameBoardManager.h"
#include "song/SongPlayManager.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using testing::Names;

constexpr double kFrame = 0.02;

class ChordRoutines : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    testing::RegisterClips({"Piano_C5", "Piano_E5", "Piano_G5", "Piano_B5", "Harp_C5"});
    Step();
  }
  SongPlayManager& player() { return *SongPlayManager::Instance(); }
};

struct Expected {
  const char* clip;
  double seconds;  // after the chord started; it sounds in the first frame at or after this
};

struct FixedTempoCase {
  const char* name;
  float bpm;
  std::vector<Note> notes;
  std::vector<Expected> expected;  // in the order they sound
  friend void PrintTo(const FixedTempoCase& c, std::ostream* os) { *os << c.name; }
};

class FixedTempoChord : public ChordRoutines, public ::testing::WithParamInterface<FixedTempoCase> {};

TEST_P(FixedTempoChord, SoundsEachNoteInTheFirstFrameItIsDue) {
  const FixedTempoCase& c = GetParam();
  const double start = engine::Time::unscaledTime();
  const engine::CoroutineHandle routine = player().PlayChord(c.notes, c.bpm);
  Step(80);

  ASSERT_EQ(sounds().size(), c.expected.size()) << ::testing::PrintToString(Names(sounds()));
  for (size_t i = 0; i < c.expected.size(); ++i) {
    const auto& play = sounds()[i];
    EXPECT_EQ(play.clip, c.expected[i].clip) << i;
    EXPECT_GE(play.time - start, c.expected[i].seconds - 1e-9) << play.clip;
    EXPECT_LT(play.time - start, c.expected[i].seconds + kFrame - 1e-9) << play.clip;
  }
  EXPECT_FALSE(engine::CoroutineScheduler::Current().IsRunning(routine));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedTempoChord,
    ::testing::Values(
        FixedTempoCase{"SameDelaySoundTogetherInListOrder",
                       120.f,
                       {{"E5", 0.f}, {"C5", 0.f}, {"G5", 0.25f}, {"B5", 0.25f}},
                       {{"Piano_E5", 0.0}, {"Piano_C5", 0.0}, {"Piano_G5", 0.25}, {"Piano_B5", 0.25}}},
        FixedTempoCase{"ANoteWaitsForAnEarlierOneStillAhead",
                       120.f,
                       {{"E5", 0.5f}, {"C5", 0.f}},
                       {{"Piano_E5", 0.5}, {"Piano_C5", 0.5}}},
        FixedTempoCase{"HalfAChartSecondAt60IsOneSecond", 60.f, {{"C5", 0.f}, {"E5", 0.5f}},
                       {{"Piano_C5", 0.0}, {"Piano_E5", 1.0}}},
        FixedTempoCase{"HalfAChartSecondAt240IsAQuarterSecond", 240.f, {{"C5", 0.f}, {"E5", 0.5f}},
                       {{"Piano_C5", 0.0}, {"Piano_E5", 0.25}}},
        FixedTempoCase{"AKeyWithoutASampleIsSilent", 120.f, {{"D5", 0.f}, {"C5", 0.f}}, {{"Piano_C5", 0.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChordRoutines, NotesDueAtOnceSoundBeforeTheCallReturns) {
  const int frame = engine::Time::frameCount();
  player().PlayChord_InGame({{"C5", 0.f}, {"E5", 0.f}});
  ASSERT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
  EXPECT_EQ(sounds().front().frame, frame);
}

TEST_F(ChordRoutines, OutsideARunTheChordWaitsForABoard) {
  player().PlayChord_InGame({{"C5", 0.f}, {"E5", 0.1f}});
  Step(100);
  EXPECT_EQ(Names(sounds()), std::vector<std::string>{"Piano_C5"});
}

TEST_F(ChordRoutines, InARunTheChordFollowsItsBoardAndEndsWithIt) {
  auto* board = engine::GameObject::Create("Board")->AddComponent<GameBoardManager>();
  board->currentBPM = 120.f;
  player().PlayChord_InGame({{"C5", 0.f}, {"E5", 0.1f}, {"G5", 0.5f}});
  Step(10);
  board->currentBPM = 0.f;  // a miss stops the board
  Step(50);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));

  engine::Destroy(&board->gameObject());
  Step();
  engine::GameObject::Create("Next board")->AddComponent<GameBoardManager>()->currentBPM = 120.f;
  Step(50);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}))
      << "nothing left over for the next run";
}

TEST_F(ChordRoutines, AStoppedChordSilencesTheNotesNotYetDue) {
  const auto routine = player().PlayChord({{"C5", 0.f}, {"E5", 0.1f}, {"G5", 0.5f}}, 120.f);
  Step(10);  // 0.2 chart seconds
  player().StopChord(routine);
  player().StopChord(routine);
  player().StopChord({});
  Step(50);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
}

TEST_F(ChordRoutines, TheChordKeepsItsNotesWhenTheGivenListChanges) {
  std::vector<Note> tileNotes = {{"C5", 0.f}, {"E5", 0.1f}};
  player().PlayChord(tileNotes, 120.f);
  tileNotes = {{"B5", 0.f}};  // a pooled tile refilled for a later chord
  Step(10);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
}

TEST_F(ChordRoutines, AChordLongerThanUsualPlaysEveryNote) {
  std::vector<Note> notes(30, Note{"C5", 0.f});
  notes.back() = {"E5", 0.1f};
  player().PlayChord(notes, 120.f);
  Step(10);
  ASSERT_EQ(sounds().size(), 30u);
  EXPECT_EQ(sounds().back().clip, "Piano_E5");
}

TEST_F(ChordRoutines, AKeyMayNameItsInstrument) {
  player().PlayKey("Harp", "C5");
  player().PlayKey("C5");
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Harp_C5", "Piano_C5"}));
}

}  // namespace
}  // namespace emberglen
