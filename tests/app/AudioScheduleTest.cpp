#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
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

constexpr int64_t kFrameUs = 20000;  // one frame at the game's 50 frames a second
constexpr int64_t kTailUs = 100000;  // the end of the stream: the onset finder needs what follows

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

// The moments the game asked for sound: the first play of each frame that played anything.
std::vector<int64_t> AskedMoments(const std::vector<CapturedAudio::Play>& plays) {
  std::vector<int64_t> moments;
  int frame = -1;
  for (const auto& play : plays) {
    if (play.frame != frame) moments.push_back(play.atUs);
    frame = play.frame;
  }
  return moments;
}

// Autoplays a chart in the real game with its audio output captured after the mix, then holds the
// stream against the chart. The chart says which notes the touched tiles sound and in what order;
// the game's clock (tempo ramp, frame steps) says when, and the capture's timeline records each
// moment it handed notes to the mixer. The check: the notes asked for are the chart's own in chart
// order, the stream holds exactly one onset per moment notes were asked for (notes of one chord
// sound together), and each onset leaves the mixer within one frame of its moment (the onset is
// located to about a buffer, so it may read a little early as well as late). The stream is
// timed by the steady-clock stamp of the buffer it left the mixer in, so a driver that runs ahead
// of or behind real time cannot skew it.
TEST(AudioSchedule, AutoplayedRunSoundsTheChartsNotesWithinAFrameOfTheirMoment) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
  const auto folder = engine::testing::MakeTempFolder("emberglen-audio-run");
  const auto wav = folder / "run.wav";
  const auto chart = std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON" / "ode_to_joy.json";
  // SDL's dummy driver mixes in real time on its own thread whether or not the machine has sound.
  ASSERT_EQ(RunGameWithEnvironment({"--scene", "TestSong", "--chart", chart.string(), "--autoplay", "--frames", "600",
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
  // 12 s of autoplay, most of it at speed, covers a good part of the chart.
  ASSERT_GE(sounds.notes.size(), 30u) << "the run sounded too few notes to judge; none at all means the "
                                          "instrument's clips were not registered when the run began";
  ASSERT_LE(sounds.notes.size(), chartNotes.size());
  for (size_t i = 0; i < sounds.notes.size(); ++i) {
    EXPECT_EQ(KeyOf(sounds.notes[i].clip), chartNotes[i].key) << "note " << i << " of the chart";
  }
  if (::testing::Test::HasFailure()) return;

  // Delayed notes keep their chart spacing at the board's tempo. The tempo ramps, so it is read off
  // the run: a chord's touch (its notes without delay sound inside the touch handler) and the next
  // chord's touch span their chart time. Touches land on frames, so this check allows two frames.
  std::map<size_t, int64_t> touchedAt;
  for (size_t i = 0; i < sounds.notes.size(); ++i) {
    if (chartNotes[i].delay == 0.f && !touchedAt.contains(chartNotes[i].chord)) {
      touchedAt[chartNotes[i].chord] = sounds.notes[i].atUs;
    }
  }
  int delayedChecked = 0;
  for (size_t i = 0; i < sounds.notes.size(); ++i) {
    const ChartNote& note = chartNotes[i];
    if (note.delay == 0.f || !touchedAt.contains(note.chord) || !touchedAt.contains(note.chord + 1)) continue;
    const double chartSpan = song->chordList[note.chord + 1].startTime - song->chordList[note.chord].startTime;
    const double realSpan = static_cast<double>(touchedAt[note.chord + 1] - touchedAt[note.chord]);
    const double expected = static_cast<double>(touchedAt[note.chord]) + note.delay / chartSpan * realSpan;
    EXPECT_NEAR(static_cast<double>(sounds.notes[i].atUs), expected, 2.0 * kFrameUs)
        << "delayed note " << i << " (" << note.key << ", delay " << note.delay << ")";
    ++delayedChecked;
  }
  EXPECT_GT(delayedChecked, 0) << "the run reached no chord with delayed notes";
  const std::string instrument = sounds.notes[0].clip.substr(0, sounds.notes[0].clip.rfind('_'));
  for (const auto& play : sounds.notes) EXPECT_EQ(play.clip, instrument + "_" + KeyOf(play.clip));

  // Whatever else sounded is asked for too and must be heard as well.
  std::vector<int64_t> asked = AskedMoments(capture->plays);
  // A note asked for as the game quits has too little stream after it to be told from noise. Those
  // are left out, and so is whatever is heard after the midpoint to the first one left out.
  ASSERT_FALSE(capture->buffers.empty());
  const int64_t lastJudged = capture->buffers.back().mixedAtUs - kTailUs;
  int64_t heardUntil = capture->buffers.back().mixedAtUs;
  if (auto cut = std::find_if(asked.begin(), asked.end(), [&](int64_t at) { return at > lastJudged; });
      cut != asked.end()) {
    if (cut != asked.begin()) heardUntil = (*(cut - 1) + *cut) / 2;
    asked.erase(cut, asked.end());
  }
  std::vector<int64_t> heard;
  for (uint64_t frame : capture->DetectOnsets()) {
    const auto at = capture->LeftMixerAt(frame);
    ASSERT_TRUE(at.has_value()) << "onset at frame " << frame << " outside every listed buffer";
    if (*at <= heardUntil) heard.push_back(*at);
  }
  std::ostringstream listing;
  for (size_t i = 0; i < std::max(asked.size(), heard.size()); ++i) {
    listing << i << ": asked " << (i < asked.size() ? std::to_string(asked[i]) : "-") << " heard "
            << (i < heard.size() ? std::to_string(heard[i]) : "-") << "\n";
  }
  ASSERT_EQ(heard.size(), asked.size()) << listing.str();
  for (size_t i = 0; i < asked.size(); ++i) {
    EXPECT_LE(std::abs(heard[i] - asked[i]), kFrameUs) << "onset " << i << "\n" << listing.str();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emberglen::app
