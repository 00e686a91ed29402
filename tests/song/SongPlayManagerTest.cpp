/*
 * Checks when the notes of a chord sound, to the exact audio sample, against a headless audio
 * backend that records every play. PlayChord takes a fixed tempo and hands its notes to the mixer
 * at once, while PlayChord_InGame takes the tempo from the current GameBoardManager and depends on
 * that board for its delayed notes. Delays are in chart seconds, which equal real seconds at 120
 * bpm and otherwise last 120 / bpm real seconds. Tests note the audio clock, start a chord, step
 * frames and compare sample times with the noted start.
 */
#include <gtest/gtest.h>

#include <cmath>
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

using testing::FirstPlay;
using testing::Names;

constexpr int kRate = engine::HeadlessAudio::kSampleRate;

// Only the clips registered here can sound. Piano_D5 is left out, which the case of the silent key
// relies on. With the default frame step a frame lasts 0.02 s, so Step(50) is one second.
class ChordRoutines : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    testing::RegisterClips({"Piano_C5", "Piano_E5", "Piano_G5", "Piano_B5", "Harp_C5"});
    Step();
  }
  SongPlayManager& player() { return *SongPlayManager::Instance(); }
  // The sample position at which the next audio frame begins, and thus where a note due at once is
  // expected to start.
  engine::SampleTime Now() { return backend().headlessAudio().NextFrame(); }
};

struct Expected {
  const char* clip;
  double seconds;  // after the chord started
};

// Expected times are real seconds, while the delays in notes are chart seconds, so the two agree
// only at 120 bpm.
struct FixedTempoCase {
  const char* name;
  float bpm;
  std::vector<Note> notes;
  std::vector<Expected> expected;  // in the order they sound
  friend void PrintTo(const FixedTempoCase& c, std::ostream* os) { *os << c.name; }
};

class FixedTempoChord : public ChordRoutines, public ::testing::WithParamInterface<FixedTempoCase> {};

TEST_P(FixedTempoChord, HandsEveryNoteOverAtOnceOnTheFrameItsDelayPutsItAt) {
  const FixedTempoCase& c = GetParam();
  const engine::SampleTime start = Now();
  const engine::CoroutineHandle routine = player().PlayChord(c.notes, c.bpm);
  // Checked before any Step: a note has either sounded already or sits in the mixer's schedule, so
  // the count must be complete at this point.
  EXPECT_EQ(sounds().size() + backend().headlessAudio().scheduled().size(), c.expected.size())
      << "nothing waits for a later frame of the game";
  // 80 frames are 1.6 s, enough for the latest expected note at 1 s.
  Step(80);

  ASSERT_EQ(sounds().size(), c.expected.size()) << ::testing::PrintToString(Names(sounds()));
  for (size_t i = 0; i < c.expected.size(); ++i) {
    const auto& play = sounds()[i];
    EXPECT_EQ(play.clip, c.expected[i].clip) << i;
    // Rounded to the nearest sample: 0.0123 s at 48000 samples per second is 590.4, so 590,
    // although a game frame is 960 samples long.
    EXPECT_EQ(play.sampleTime - start, std::llround(c.expected[i].seconds * kRate)) << play.clip;
  }
  EXPECT_FALSE(engine::CoroutineScheduler::Current().IsRunning(routine));
}

// Notes are taken in list order and none overtakes the one before it, so C5 with delay 0 behind E5
// with 0.5 also sounds at 0.5. At 60 bpm a delay of 0.5 lasts 0.5 × 120 / 60 = 1 s, at 240 bpm
// 0.25 s.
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
        FixedTempoCase{"ADelayOffTheFrameGridKeepsItsOwnSample", 120.f, {{"C5", 0.f}, {"E5", 0.0123f}},
                       {{"Piano_C5", 0.0}, {"Piano_E5", 0.0123}}},
        FixedTempoCase{"AKeyWithoutASampleIsSilent", 120.f, {{"D5", 0.f}, {"C5", 0.f}}, {{"Piano_C5", 0.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

class ChordFrameRate : public ChordRoutines, public ::testing::WithParamInterface<int> {};

// One second of frames is stepped whatever the rate. The expected samples assume 48000 per second:
// 0.1 / 1.25 = 0.08 s is 3840, and 0.37 / 1.25 = 0.296 s is 14208. At 30 frames per second a frame
// is 1600 samples, so neither falls on a frame boundary.
TEST_P(ChordFrameRate, TheNotesLandOnTheSameSamplesWhateverTheFrameRate) {
  backend().SetFrameStep(1.0 / GetParam());
  auto* board = engine::GameObject::Create("Board")->AddComponent<GameBoardManager>();
  board->currentBPM = 150.f;
  Step();
  const engine::SampleTime touch = Now();
  player().PlayChord_InGame({{"C5", 0.f}, {"E5", 0.1f}, {"G5", 0.37f}});
  Step(GetParam());
  ASSERT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5", "Piano_G5"}));
  // Chart seconds pass at 150 / 120 per real second.
  const std::vector<engine::SampleTime> expected = {touch, touch + 3840, touch + 14208};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sounds()[i].sampleTime, expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, ChordFrameRate, ::testing::Values(30, 50, 144));

// No Step runs between the call and the checks, so a note put off to the next frame would fail
// here.
TEST_F(ChordRoutines, NotesDueAtOnceSoundBeforeTheCallReturns) {
  const int frame = engine::Time::frameCount();
  player().PlayChord_InGame({{"C5", 0.f}, {"E5", 0.f}});
  ASSERT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
  EXPECT_EQ(sounds().front().frame, frame);
}

// Without a board there is no tempo to time E5 by, so it is dropped, not played late.
TEST_F(ChordRoutines, OutsideARunOnlyTheNotesDueAtOnceSound) {
  player().PlayChord_InGame({{"C5", 0.f}, {"E5", 0.1f}});
  Step(100);
  EXPECT_EQ(Names(sounds()), std::vector<std::string>{"Piano_C5"});
}

TEST_F(ChordRoutines, InARunTheChordKeepsTheTempoOfItsTouchAndStopsWithItsBoard) {
  auto* board = engine::GameObject::Create("Board")->AddComponent<GameBoardManager>();
  board->currentBPM = 120.f;
  const engine::SampleTime touch = Now();
  player().PlayChord_InGame({{"C5", 0.f}, {"E5", 0.1f}, {"G5", 0.5f}});
  board->currentBPM = 240.f;  // the board speeds up after the touch
  Step(10);
  // 0.1 chart seconds at the 120 bpm of the touch are 0.1 s, or 4800 samples. At the board's new
  // 240 bpm it would have been 2400.
  EXPECT_EQ(FirstPlay(sounds(), "Piano_E5")->sampleTime, touch + kRate / 10);
  board->currentBPM = 0.f;  // a miss stops the board
  Step(50);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
  EXPECT_TRUE(backend().headlessAudio().scheduled().empty());

  // The board stands still at this touch, so G5 is held back. Destroying the board has to discard
  // it, or the next board's tempo would set it free.
  player().PlayChord_InGame({{"C5", 0.f}, {"G5", 0.5f}});
  engine::Destroy(&board->gameObject());
  Step();
  engine::GameObject::Create("Next board")->AddComponent<GameBoardManager>()->currentBPM = 120.f;
  Step(50);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5", "Piano_C5"}))
      << "nothing left over for the next run";
}

TEST_F(ChordRoutines, ABoardStandingStillAtTheTouchHoldsTheDelayedNotesUntilItMoves) {
  auto* board = engine::GameObject::Create("Board")->AddComponent<GameBoardManager>();
  board->currentBPM = 0.f;
  player().PlayChord_InGame({{"C5", 0.f}, {"E5", 0.25f}});
  Step(20);
  EXPECT_EQ(Names(sounds()), std::vector<std::string>{"Piano_C5"});
  board->currentBPM = 60.f;
  Step();
  // Read after the Step in which the board is first seen moving, because the delay counts from
  // there and not from the touch: 0.25 chart seconds at 60 bpm are half a second.
  const engine::SampleTime moved = Now();
  Step(50);
  ASSERT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
  EXPECT_EQ(sounds()[1].sampleTime, moved + kRate / 2);
}

TEST_F(ChordRoutines, AStoppedChordSilencesTheNotesNotYetDue) {
  const auto routine = player().PlayChord({{"C5", 0.f}, {"E5", 0.1f}, {"G5", 0.5f}}, 120.f);
  Step(10);  // 0.2 chart seconds
  // E5 was due at 0.1 s and has sounded; G5 at 0.5 s is still scheduled and must be taken back.
  // Stopping the same chord again, or an empty handle, must change nothing.
  player().StopChord(routine);
  player().StopChord(routine);
  player().StopChord({});
  Step(50);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
}

// E5 is still ahead when the list is overwritten, so a chord that kept a reference to it would
// lose E5 or play B5.
TEST_F(ChordRoutines, TheChordKeepsItsNotesWhenTheGivenListChanges) {
  std::vector<Note> tileNotes = {{"C5", 0.f}, {"E5", 0.1f}};
  player().PlayChord(tileNotes, 120.f);
  tileNotes = {{"B5", 0.f}};  // a pooled tile refilled for a later chord
  Step(10);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
}

// 29 notes are due at once and the last one 0.1 s later, so a fixed limit below 30 would show up
// as a lower count or a missing E5.
TEST_F(ChordRoutines, AChordLongerThanUsualPlaysEveryNote) {
  std::vector<Note> notes(30, Note{"C5", 0.f});
  notes.back() = {"E5", 0.1f};
  player().PlayChord(notes, 120.f);
  Step(10);
  ASSERT_EQ(sounds().size(), 30u);
  EXPECT_EQ(sounds().back().clip, "Piano_E5");
}

// The clip name is instrument, underscore, key, with Piano as the instrument when none is given.
TEST_F(ChordRoutines, AKeyMayNameItsInstrument) {
  player().PlayKey("Harp", "C5");
  player().PlayKey("C5");
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Harp_C5", "Piano_C5"}));
}

}  // namespace
}  // namespace emberglen
