/*
 * Lays a single tile with timed notes on the classic board, touches, holds or misses it, and
 * checks which piano clips were recorded and when. The fixture turns note delays into chart
 * entries, starts the board and empties the recording, so the plays seen afterwards belong to the
 * test's own input. Delays are in chart seconds, which the board's tempo stretches or shrinks: at
 * 120 BPM one lasts a real second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/classic/Tile.h"
#include "tests/game/classic/ClassicBoardFixture.h"
#include "tests/song/SoundTestClips.h"

namespace emberglen {
namespace {

using testing::Entry;
using testing::FirstPlay;
using testing::Key;
using testing::Names;

// The classic tiles sound their chords through the note player, with the selected instrument
// (the first one while there is no instrument table).
class TileChords : public testing::ClassicBoardFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because clips are registered with the engine it starts.
    ClassicBoardFixture::SetUp();
    testing::RegisterClips({"Piano_C5", "Piano_D5", "Piano_E5", "Piano_G5", "Piano_C1"});
  }
  // A tile at row 3 sounding the notes (key, delay) from its touch on.
  void LayTile(const char* tileKey, int rows, std::vector<std::pair<const char*, float>> notes) {
    // Delays count from the tile's own time, so each note's entry is placed at key.time + delay.
    const Entry key = Key(tileKey, 3, rows);
    std::vector<Entry> entries = {key};
    for (const auto& [name, delay] : notes) entries.push_back({name, key.time + delay, 0.f});
    Lay(entries);
    StartFrozen();
    backend().headlessAudio().Clear();
  }
};

// Half a chart second lasts 0.5 * 120 / bpm real seconds: 1.0 at 60 BPM and 0.25 at 240.
struct TempoCase {
  const char* name;
  float bpm;
  double seconds;  // from the touch to the note half a chart second later
  friend void PrintTo(const TempoCase& c, std::ostream* os) { *os << c.name; }
};

class TileChordTempo : public TileChords, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(TileChordTempo, NotesKeepTheirSpacingAtTheBoardTempo) {
  LayTile("E0", 1, {{"C5", 0.f}, {"E5", 0.5f}});
  Tile* tile = TileAt(3, TileType::Normal);
  Scroll(GetParam().bpm);
  Press(Centre(*tile));
  Step();
  const engine::RecordedSound* touch = FirstPlay(sounds(), "Piano_C5");
  ASSERT_NE(touch, nullptr) << "the touch sounded nothing";
  Release(Centre(*tile));
  // The finger is already up, so a short tile's later notes must sound without it. At 60 BPM the
  // wait is about 50 frames of 0.02 s, well within 100.
  ASSERT_TRUE(StepUntil([&] { return FirstPlay(sounds(), "Piano_E5") != nullptr; }, 100));

  // Compared in samples, not frames: 0.25 s is 12.5 frames, so a note started on a frame boundary
  // would miss the expected value.
  EXPECT_EQ(FirstPlay(sounds(), "Piano_E5")->sampleTime - FirstPlay(sounds(), "Piano_C5")->sampleTime,
            std::llround(GetParam().seconds * engine::HeadlessAudio::kSampleRate));
  EXPECT_TRUE(game->isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Cases, TileChordTempo,
                         ::testing::Values(TempoCase{"At60", 60.f, 1.0}, TempoCase{"At240", 240.f, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileChords, ANoteDueAtOnceSoundsInsideTheTouchHandler) {
  LayTile("E0", 1, {{"C5", 0.f}, {"E5", 0.f}});
  Tile* tile = TileAt(3, TileType::Normal);
  const int frame = engine::Time::frameCount();
  // Handing the event straight to the input code, with no frame stepped, proves that both notes
  // start within the call.
  engine::Input::HandlePointer({engine::PointerEvent::Type::Down, 0, CanvasToScreen(Centre(*tile))});
  ASSERT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
  EXPECT_EQ(sounds().front().frame, frame);
  engine::Input::HandlePointer({engine::PointerEvent::Type::Up, 0, CanvasToScreen(Centre(*tile))});
}

// The notes fall due at frames 0, 12.5, 25 and 37.5, so 17 held frames reach D5 but not E5, and 45
// reach them all.
struct HoldCase {
  const char* name;
  int heldFrames;  // at 120 BPM, 50 frames to a chart second
  std::vector<std::string> heard;
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class HoldTileChord : public TileChords, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTileChord, ReleasingEarlySilencesTheNotesNotYetDue) {
  LayTile("E0", 4, {{"C5", 0.f}, {"D5", 0.25f}, {"E5", 0.5f}, {"G5", 0.75f}});
  auto* hold = dynamic_cast<TileLong*>(TileAt(3, TileType::Long));
  ASSERT_NE(hold, nullptr);
  Scroll(120.f);
  Press(Centre(hold->col, hold->row));
  Step(GetParam().heldFrames);
  Release(Centre(hold->col, hold->row));
  // Runs past frame 37.5 even after the shortest hold, so a note that was not silenced would show
  // up.
  Step(60);
  EXPECT_EQ(Names(sounds()), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoldTileChord,
    ::testing::Values(HoldCase{"AtOnce", 1, {"Piano_C5"}},
                      HoldCase{"AfterAThird", 17, {"Piano_C5", "Piano_D5"}},
                      HoldCase{"ToTheLastNote", 45, {"Piano_C5", "Piano_D5", "Piano_E5", "Piano_G5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is pressed, so the tile's own C5 must stay silent and C1 be the one play recorded.
TEST_F(TileChords, AMissedTileSoundsTheFailNote) {
  LayTile("E0", 1, {{"C5", 0.f}});
  Scroll(240.f);
  ASSERT_TRUE(StepUntil([&] { return !game->isPlaying; }, 200));
  EXPECT_EQ(Names(sounds()), std::vector<std::string>{"Piano_C1"});
}

}  // namespace
}  // namespace emberglen
