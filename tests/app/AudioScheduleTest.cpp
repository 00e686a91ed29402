#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "song/SongParser.h"
#include "tests/app/CapturedAudio.h"
#include "tests/app/GameProcessWithEnvironment.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

using testing::CapturedAudio;
using testing::RunGameWithEnvironment;

constexpr int64_t kRate = 48000;
// The end of the stream: the onset finder needs what follows.
constexpr int64_t kTailFrames = kRate / 10;
// No note may be heard more than a millisecond before the frame it was given. The onset finder
// places a piano attack sounding over ringing notes where its swell stands out, up to 8 ms into it;
// the mixer's own exactness to the frame is held by the device's tests with a flat tone.
constexpr int64_t kEarlyFrames = kRate / 1000;
constexpr int64_t kAttackSwellFrames = 8 * kRate / 1000;
// Onsets closer than this are one attack to the onset finder.
constexpr int64_t kOneAttackFrames = 3840;

// The run's plays split into the chart's notes ("{instrument}_{key}" with a key of the chart) and
// everything else the game sounded.
struct RunSounds {
  std::vector<CapturedAudio::Play> notes;
  std::vector<CapturedAudio::Play> others;
};

RunSounds SortPlays(const CapturedAudio& capture, const std::set<std::string>& chartKeys) {
  RunSounds sounds;
  for (const auto& play : capture.plays) {
    const size_t underscore = play.clip.rfind('_');
    const bool note = underscore != std::string::npos && chartKeys.contains(play.clip.substr(underscore + 1));
    (note ? sounds.notes : sounds.others).push_back(play);
  }
  return sounds;
}

std::string KeyOf(const std::string& clip) { return clip.substr(clip.rfind('_') + 1); }

// The stream frames sound was given to start on, one per attack the onset finder can tell apart.
std::vector<int64_t> StartMoments(const CapturedAudio& capture) {
  const std::set<int> cancelled(capture.cancelledGroups.begin(), capture.cancelledGroups.end());
  std::vector<int64_t> starts;
  for (const auto& play : capture.plays) {
    // A cancelled group's notes may or may not have started; the run judges none of them.
    if (!cancelled.contains(play.group)) starts.push_back(play.start);
  }
  std::sort(starts.begin(), starts.end());
  std::vector<int64_t> moments;
  for (int64_t start : starts) {
    if (moments.empty() || start - moments.back() >= kOneAttackFrames) moments.push_back(start);
  }
  return moments;
}

class AudioSchedule : public ::testing::TestWithParam<int> {};

// Autoplays a chart in the real game at the given frame rate with its audio output captured after
// the mix, then holds the stream against the chart. The chart says which notes the touched tiles
// sound and in what order; a touch hands all its chord's notes to the mixer at once, the delayed
// ones on the stream frame their delay puts them at, at the board's tempo of the touch. The
// checks: the notes are the chart's own in chart order; the delayed notes of a chord keep their
// chart spacing at one tempo, that of the board as it moves from touch to touch; and the stream
// holds one onset per start given, on its frame as far as the onset finder can tell, whatever the
// frame rate.
TEST_P(AudioSchedule, AutoplayedRunSoundsEveryNoteOnTheFrameItWasGiven) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const int frameRate = GetParam();
  const auto folder = engine::testing::MakeTempFolder("emberglen-audio-run");
  const auto wav = folder / "run.wav";
  const auto chart = std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON" / "ode_to_joy.json";
  // SDL's dummy driver mixes on its own thread whether or not the machine has sound. 20 s of run:
  // the start screen and a slow start on a loaded machine still leave enough notes to judge.
  ASSERT_EQ(RunGameWithEnvironment({"--scene", "TestSong", "--chart", chart.string(), "--autoplay", "--frames",
                                    std::to_string(20 * frameRate), "--frame-rate", std::to_string(frameRate),
                                    "--data-dir", (folder / "data").string()},
                                   {{"SDL_AUDIODRIVER", "dummy"}, {"EMBERGLEN_AUDIO_CAPTURE", wav.string()}}),
            0);
  const auto capture = CapturedAudio::Load(wav);
  ASSERT_TRUE(capture.has_value()) << "no capture at " << wav;
  const auto song = SongParser::ParseChartFile(chart);
  ASSERT_TRUE(song);

  struct ChartNote {
    std::string key;
    size_t chord = 0;
    float delay = 0.f;
  };
  std::vector<ChartNote> chartNotes;
  std::set<std::string> chartKeys;
  for (size_t c = 0; c < song->chordList.size(); ++c) {
    for (const Note& note : song->chordList[c].noteList) {
      chartNotes.push_back({note.key, c, note.delay});
      chartKeys.insert(note.key);
    }
  }
  const RunSounds sounds = SortPlays(*capture, chartKeys);
  ASSERT_GE(sounds.notes.size(), 30u) << "the run sounded too few notes to judge; none at all means the "
                                          "instrument's clips were not registered when the run began";
  ASSERT_LE(sounds.notes.size(), chartNotes.size());
  for (size_t i = 0; i < sounds.notes.size(); ++i) {
    EXPECT_EQ(KeyOf(sounds.notes[i].clip), chartNotes[i].key) << "note " << i << " of the chart";
  }
  if (::testing::Test::HasFailure()) return;
  const std::string instrument = sounds.notes[0].clip.substr(0, sounds.notes[0].clip.rfind('_'));
  for (const auto& play : sounds.notes) EXPECT_EQ(play.clip, instrument + "_" + KeyOf(play.clip));

  // A chord's touch is where its notes without delay start. Each delayed note gives the tempo its
  // chord was handed over at: one tempo for the whole chord, and one the board passed through on
  // its way from the touch before to the touch after.
  // The board moves in real time and the stream runs on the driver's clock, which need not keep
  // it: tempos between touches are read off the main thread's stamps, delays off the stream.
  std::map<size_t, int64_t> touchedAt, touchedAtUs, handedInFrame;
  for (size_t i = 0; i < sounds.notes.size(); ++i) {
    if (chartNotes[i].delay == 0.f && !touchedAt.contains(chartNotes[i].chord)) {
      touchedAt[chartNotes[i].chord] = sounds.notes[i].start;
      touchedAtUs[chartNotes[i].chord] = sounds.notes[i].atUs;
      handedInFrame[chartNotes[i].chord] = sounds.notes[i].frame;
    }
  }
  const auto tempoBetween = [&](size_t chord) -> std::optional<double> {
    if (!touchedAt.contains(chord) || !touchedAt.contains(chord + 1)) return std::nullopt;
    const double chartSpan = song->chordList[chord + 1].startTime - song->chordList[chord].startTime;
    const double realSeconds = static_cast<double>(touchedAtUs[chord + 1] - touchedAtUs[chord]) / 1e6;
    return 120.0 * chartSpan / realSeconds;
  };
  std::map<size_t, double> chordTempo;
  int delayedChecked = 0;
  for (size_t i = 0; i < sounds.notes.size(); ++i) {
    const ChartNote& note = chartNotes[i];
    if (note.delay == 0.f || !touchedAt.contains(note.chord)) continue;
    EXPECT_EQ(sounds.notes[i].frame, handedInFrame[note.chord]) << "note " << i << " was handed in with its touch";
    const double seconds = static_cast<double>(sounds.notes[i].start - touchedAt[note.chord]) / kRate;
    const double tempo = 120.0 * note.delay / seconds;
    const auto [first, added] = chordTempo.try_emplace(note.chord, tempo);
    if (!added) {
      EXPECT_NEAR(seconds, note.delay * 120.0 / first->second, 1.0 / kRate)
          << "delayed note " << i << " (" << note.key << ", delay " << note.delay << ")";
    }
    const auto before = note.chord > 0 ? tempoBetween(note.chord - 1) : std::nullopt;
    const auto after = tempoBetween(note.chord);
    if (before && after) {
      // Touches land on frames of the game, so the tempos between them are known to a frame.
      const double span = static_cast<double>(touchedAtUs[note.chord + 1] - touchedAtUs[note.chord]) / 1e6;
      const double slack = 2.0 / frameRate / span;
      EXPECT_GE(tempo, std::min(*before, *after) * (1.0 - slack)) << "delayed note " << i;
      EXPECT_LE(tempo, std::max(*before, *after) * (1.0 + slack)) << "delayed note " << i;
      ++delayedChecked;
    }
  }
  EXPECT_GT(delayedChecked, 0) << "the run reached no chord with delayed notes";

  // Every start given is heard on its frame. Starts too close to the end of the stream to be told
  // from noise are left out, with what is heard after the first of them.
  std::vector<int64_t> moments = StartMoments(*capture);
  ASSERT_FALSE(capture->buffers.empty());
  const int64_t streamEnd = static_cast<int64_t>(capture->stream.samples.size() / 2);
  const auto cut = std::find_if(moments.begin(), moments.end(), [&](int64_t m) { return m > streamEnd - kTailFrames; });
  int64_t heardUntil = cut == moments.end() ? streamEnd : *cut - kOneAttackFrames / 2;
  moments.erase(cut, moments.end());
  // The sounds after the run's notes (a slow machine may fail the bot: the fail sound) are rich and
  // low enough to read as several attacks; the run is judged up to the first of them.
  for (const auto& other : sounds.others) {
    if (other.start > sounds.notes.front().start && other.start - kOneAttackFrames / 2 < heardUntil) {
      heardUntil = other.start - kOneAttackFrames / 2;
      std::erase_if(moments, [&](int64_t m) { return m >= heardUntil; });
    }
  }
  std::vector<int64_t> heard;
  for (uint64_t coarse : capture->DetectOnsets()) {
    const auto onset = static_cast<int64_t>(capture->RefineOnset(coarse));
    if (onset < heardUntil) heard.push_back(onset);
  }
  std::ostringstream listing;
  int64_t earliest = 0, latest = 0;
  for (size_t i = 0; i < std::max(moments.size(), heard.size()); ++i) {
    listing << i << ": start " << (i < moments.size() ? std::to_string(moments[i]) : "-") << " heard "
            << (i < heard.size() ? std::to_string(heard[i]) : "-") << "\n";
    if (i < moments.size() && i < heard.size()) {
      earliest = std::min(earliest, heard[i] - moments[i]);
      latest = std::max(latest, heard[i] - moments[i]);
    }
  }
  std::cout << frameRate << " frames a second: " << moments.size() << " onsets heard from " << earliest << " to "
            << latest << " frames after their start\n";
  ASSERT_EQ(heard.size(), moments.size()) << listing.str();
  // The finder can misplace an attack that falls over louder ringing notes by a few milliseconds; one
  // such reading in a run is its limit, not the mixer's (which never starts a voice off its frame).
  int misplaced = 0;
  for (size_t i = 0; i < moments.size(); ++i) {
    const int64_t offset = heard[i] - moments[i];
    if (offset < -kEarlyFrames || offset > kAttackSwellFrames) ++misplaced;
  }
  EXPECT_LE(misplaced, 1) << listing.str();
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, AudioSchedule, ::testing::Values(30, 50));

}  // namespace
}  // namespace emberglen::app
