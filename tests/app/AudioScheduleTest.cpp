#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lobby/LobbySongButton.h"
#include "song/InstrumentSamples.h"
#include "song/SampleFolder.h"
#include "song/SongParser.h"
#include "tests/app/CapturedAudio.h"
#include "tests/app/GameProcessWithEnvironment.h"
#include "tests/app/TestToneClips.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PrivateDisplay.h"

namespace emberglen::app {
namespace {

using testing::CapturedAudio;
using testing::RunGameWithEnvironment;

constexpr int64_t kRate = testing::kToneRate;
// Every note must be heard within a millisecond of its chart moment.
constexpr int64_t kToleranceFrames = kRate / 1000;
// The tone clips pass this level only in their first milliseconds; the stream is silent between notes.
constexpr int kOnsetLevel = 300;
constexpr int64_t kQuietFrames = kRate / 500;
// A small window keeps software GL well above the fastest frame rate checked.
const std::string kWindow = "135x240";
constexpr int64_t kBufferFrames = 128;

struct Offsets {
  std::vector<int64_t> frames;

  void Add(int64_t offset) { frames.push_back(offset); }
  std::string Summary() const {
    std::vector<int64_t> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty()) return "none";
    const auto ms = [](int64_t f) { return std::to_string(static_cast<double>(f) * 1000.0 / kRate) + " ms"; };
    return std::to_string(sorted.size()) + " notes, min " + ms(sorted.front()) + ", median " +
           ms(sorted[sorted.size() / 2]) + ", max " + ms(sorted.back());
  }
};

std::string KeyOf(const std::string& clip) { return clip.substr(clip.rfind('_') + 1); }

// The game with the tone clips as its instruments, its output captured; the capture and the log.
struct CapturedRun {
  std::optional<CapturedAudio> capture;
  std::string log;
};

CapturedRun RunCaptured(const std::string& name, std::vector<std::string> args) {
  const auto folder = engine::testing::MakeTempFolder("emberglen-audio-" + name);
  const auto clips = folder / "clips";
  std::vector<std::string> keys = InstrumentSamples::ChartKeys(EMBERGLEN_ASSETS_DIR);
  keys.emplace_back(InstrumentSamples::kFailKey);
  testing::WriteToneClips(clips, InstrumentSamples::DefaultInstruments(), keys);
  const auto wav = folder / (name + ".wav");
  args.insert(args.end(), {"--window", kWindow, "--audio-buffer", std::to_string(kBufferFrames), "--data-dir",
                           (folder / "data").string()});
  CapturedRun run;
  const engine::testing::PrivateDisplay display;
  if (!display.Started()) {
    ADD_FAILURE() << "no X server of the test's own could be started (Xvfb)";
    return run;
  }
  // SDL's dummy driver mixes on its own thread whether or not the machine has sound.
  const int code = RunGameWithEnvironment(args, {{"SDL_AUDIODRIVER", "dummy"},
                                                 {"EMBERGLEN_AUDIO_CAPTURE", wav.string()},
                                                 {SampleFolder::kVariable, clips.string()}});
  if (code != 0) return run;
  run.capture = CapturedAudio::Load(wav);
  std::ifstream log(folder / "data" / "emberglen.log");
  run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(folder);
  return run;
}

std::set<std::string> ChartKeys(const Song& song) {
  std::set<std::string> keys;
  for (const Chord& chord : song.chordList) {
    for (const Note& note : chord.noteList) keys.insert(note.key);
  }
  return keys;
}

bool IsNote(const CapturedAudio::Play& play, const std::set<std::string>& keys) {
  return play.clip.find('_') != std::string::npos && keys.contains(KeyOf(play.clip));
}

// The chart's notes among the plays, in order; the other plays are the game's own sounds.
std::vector<CapturedAudio::Play> NotePlays(const CapturedAudio& capture, const Song& song) {
  const std::set<std::string> keys = ChartKeys(song);
  std::vector<CapturedAudio::Play> notes;
  for (const auto& play : capture.plays) {
    if (IsNote(play, keys)) notes.push_back(play);
  }
  return notes;
}

// The frames a second the game ran at, from the engine's frame count at the first and last play.
double MeasuredFrameRate(const std::vector<CapturedAudio::Play>& plays) {
  const auto& first = plays.front();
  const auto& last = plays.back();
  return static_cast<double>(last.frame - first.frame) * 1e6 / static_cast<double>(last.atUs - first.atUs);
}

// Pairs each expected moment with the onset heard nearest it; every onset heard in [from, until)
// must be some note's.
class OnsetMatcher {
 public:
  OnsetMatcher(const CapturedAudio& capture, int64_t from, int64_t until) {
    for (int64_t onset : capture.SharpOnsets(kOnsetLevel, kQuietFrames)) {
      if (onset >= from && onset < until) heard_.push_back(onset);
    }
  }

  int64_t Nearest(int64_t moment) {
    const auto after = std::lower_bound(heard_.begin(), heard_.end(), moment);
    auto best = after;
    if (after == heard_.end() || (after != heard_.begin() && moment - *(after - 1) < *after - moment)) best = after - 1;
    claimed_.insert(*best);
    return *best;
  }

  bool empty() const { return heard_.empty(); }
  std::vector<int64_t> Unclaimed() const {
    std::vector<int64_t> rest;
    for (int64_t onset : heard_) {
      if (!claimed_.contains(onset)) rest.push_back(onset);
    }
    return rest;
  }

 private:
  std::vector<int64_t> heard_;
  std::set<int64_t> claimed_;
};

std::string Listing(const std::vector<int64_t>& frames) {
  std::ostringstream out;
  for (int64_t f : frames) out << f << " ";
  return out.str();
}

// The tempo the game spaced each run chord's delayed notes by, by their voice group.
std::map<int, double> LoggedTempos(const std::string& log) {
  std::map<int, double> tempos;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    int group = 0;
    double tempo = 0.0;
    const auto at = line.find("sound: run chord group ");
    if (at != std::string::npos && std::sscanf(line.c_str() + at, "sound: run chord group %d at tempo %lf", &group,
                                               &tempo) == 2) {
      tempos[group] = tempo;
    }
  }
  return tempos;
}

class AudioSchedule : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; scripts/test provides one";
    song_ = SongParser::ParseChartFile(chart_);
    ASSERT_TRUE(song_);
  }

  void ExpectFrameRate(const std::vector<CapturedAudio::Play>& plays) {
    const double measured = MeasuredFrameRate(plays);
    std::cout << GetParam() << " frames a second asked, " << measured << " run\n";
    // A loaded machine may fall somewhat short; the rates checked stay well apart all the same.
    EXPECT_GT(measured, 0.7 * GetParam()) << "the game could not keep the frame rate asked for";
    EXPECT_LT(measured, 1.1 * GetParam());
  }

  const std::filesystem::path chart_ = std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "JSON" / "canon_in_d.json";
  std::shared_ptr<const Song> song_;
};

// Autoplays the chart in the real game. A touch is the player's moment, so the chart places a chord's
// delayed notes after the first note it sounded, by their chart delay at the board's tempo of the
// touch; each must be heard within a millisecond of that, whatever the frame rate.
TEST_P(AudioSchedule, RunSoundsEveryDelayedNoteOnItsChartMoment) {
  const int frameRate = GetParam();
  // Eight seconds of run: the start screen, the bot's start touch and a good many chords.
  const CapturedRun run = RunCaptured("run" + std::to_string(frameRate),
                                      {"--scene", "TestSong", "--chart", chart_.string(), "--autoplay", "--frames",
                                       std::to_string(8 * frameRate), "--frame-rate", std::to_string(frameRate)});
  ASSERT_TRUE(run.capture) << "the game failed or wrote no capture";
  const CapturedAudio& capture = *run.capture;
  const auto notes = NotePlays(capture, *song_);
  ASSERT_GE(notes.size(), 15u) << "the run sounded too few notes to judge";
  ExpectFrameRate(notes);

  struct ChartNote {
    size_t chord = 0;
    float due = 0.f;  // a note never sounds before the one listed ahead of it
    std::string key;
  };
  std::vector<ChartNote> chartNotes;
  for (size_t c = 0; c < song_->chordList.size(); ++c) {
    float due = 0.f;
    for (const Note& note : song_->chordList[c].noteList) {
      due = std::max(due, note.delay);
      chartNotes.push_back({c, due, note.key});
    }
  }
  ASSERT_LE(notes.size(), chartNotes.size());
  for (size_t i = 0; i < notes.size(); ++i) ASSERT_EQ(KeyOf(notes[i].clip), chartNotes[i].key) << "note " << i;

  // The run is judged up to the end of the stream, or up to a sound of the game's own after the
  // first note (the bot failing on a slow machine: the fail sound).
  const auto frames = static_cast<int64_t>(capture.stream.samples.size() / 2);
  int64_t until = frames - testing::kToneFrames;
  for (const auto& play : capture.plays) {
    if (play.start > notes.front().start && !IsNote(play, ChartKeys(*song_))) {
      until = std::min(until, play.start - kQuietFrames);
    }
  }
  OnsetMatcher heard(capture, notes.front().start - kToleranceFrames, until);
  ASSERT_FALSE(heard.empty());

  const std::map<int, double> tempos = LoggedTempos(run.log);
  std::map<size_t, int64_t> touchHeard;
  std::map<size_t, int64_t> touchUs;
  Offsets touches, delayed;
  for (size_t i = 0; i < notes.size() && notes[i].start < until; ++i) {
    const ChartNote& note = chartNotes[i];
    if (note.due == 0.f) {
      if (touchHeard.contains(note.chord)) continue;
      // A touch's first notes start on the frame they were given, or, when they reach the mixer just
      // as that frame's buffer begins, on the next buffer's first frame; the chord keeps its spacing
      // from there.
      const int64_t onset = heard.Nearest(notes[i].start);
      touches.Add(onset - notes[i].start);
      EXPECT_GE(onset, notes[i].start) << "the touch of chord " << note.chord;
      EXPECT_LE(onset, notes[i].start + 2 * kBufferFrames) << "the touch of chord " << note.chord;
      touchHeard[note.chord] = onset;
      touchUs[note.chord] = notes[i].atUs;
      continue;
    }
    if (!touchHeard.contains(note.chord)) continue;
    const auto tempo = tempos.find(notes[i].group);
    ASSERT_NE(tempo, tempos.end()) << "no tempo logged for the chord of note " << i;
    const int64_t moment = touchHeard[note.chord] + std::llround(note.due * kRate * 120.0 / tempo->second);
    const int64_t onset = heard.Nearest(moment);
    delayed.Add(onset - moment);
    EXPECT_NEAR(onset, moment, kToleranceFrames) << "delayed note " << i << " (" << note.key << ", chart delay "
                                                 << note.due << " at tempo " << tempo->second << ")";
  }
  std::cout << frameRate << " frames a second, run: touches " << touches.Summary() << "; delayed "
            << delayed.Summary() << "\n";
  EXPECT_GE(delayed.frames.size(), 5u) << "the run reached too few delayed notes";
  EXPECT_TRUE(heard.Unclaimed().empty()) << "onsets no note accounts for: " << Listing(heard.Unclaimed());

  // The logged tempo is the board's: between the tempos its touches before and after show, which are
  // known to a frame of the game.
  int temposChecked = 0;
  for (const auto& [chord, us] : touchUs) {
    if (!touchUs.contains(chord + 1) || chord == 0 || !touchUs.contains(chord - 1)) continue;
    const auto group = std::find_if(notes.begin(), notes.end(), [&](const auto& n) {
      return n.atUs == us && tempos.contains(n.group);
    });
    if (group == notes.end()) continue;
    const auto between = [&](size_t c) {
      const double chartSpan = song_->chordList[c + 1].startTime - song_->chordList[c].startTime;
      return 120.0 * chartSpan * 1e6 / static_cast<double>(touchUs[c + 1] - touchUs[c]);
    };
    const double slack = 2.0 / frameRate / (static_cast<double>(touchUs[chord + 1] - us) / 1e6);
    const double tempo = tempos.at(group->group);
    EXPECT_GE(tempo, std::min(between(chord - 1), between(chord)) * (1.0 - slack)) << "chord " << chord;
    EXPECT_LE(tempo, std::max(between(chord - 1), between(chord)) * (1.0 + slack)) << "chord " << chord;
    ++temposChecked;
  }
  EXPECT_GT(temposChecked, 0) << "no logged tempo lay between two judged touches";
}

// Plays the lobby's preview of the chart: from its first chord, every note is heard on the chart's
// moment at the preview's tempo (the fastest mode's), within a millisecond, whatever the frame rate.
TEST_P(AudioSchedule, PreviewSoundsEveryNoteOnItsChartMoment) {
  const int frameRate = GetParam();
  // The preview (7 chart seconds at its tempo) and the loading before it.
  const CapturedRun run =
      RunCaptured("preview" + std::to_string(frameRate), {"--scene", "TestPreview", "--chart", chart_.string(),
                                                          "--frames", std::to_string(7 * frameRate), "--frame-rate",
                                                          std::to_string(frameRate)});
  ASSERT_TRUE(run.capture) << "the game failed or wrote no capture";
  const CapturedAudio& capture = *run.capture;
  const auto notes = NotePlays(capture, *song_);
  ASSERT_FALSE(notes.empty());
  ExpectFrameRate(capture.plays);

  const double framesPerChartSecond = kRate * 120.0 / song_->modeList.rbegin()->second.bpm;
  std::vector<std::pair<double, std::string>> chartMoments;
  for (const Chord& chord : song_->chordList) {
    if (chord.startTime >= LobbySongButton::kPreviewTime) break;
    float due = 0.f;
    for (const Note& note : chord.noteList) {
      due = std::max(due, note.delay);
      chartMoments.emplace_back(chord.startTime - song_->chordList.front().startTime + due, note.key);
    }
  }
  ASSERT_EQ(notes.size(), chartMoments.size()) << "the preview sounds every note before its time is up, once";

  const auto frames = static_cast<int64_t>(capture.stream.samples.size() / 2);
  OnsetMatcher heard(capture, notes.front().start - kToleranceFrames, frames - testing::kToneFrames);
  ASSERT_FALSE(heard.empty());
  const int64_t first = heard.Nearest(notes.front().start);
  Offsets offsets;
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(KeyOf(notes[i].clip), chartMoments[i].second) << "note " << i;
    const int64_t moment = first + std::llround(chartMoments[i].first * framesPerChartSecond);
    const int64_t onset = heard.Nearest(moment);
    offsets.Add(onset - moment);
    EXPECT_NEAR(onset, moment, kToleranceFrames) << "note " << i << " (" << chartMoments[i].second << ")";
  }
  std::cout << frameRate << " frames a second, preview: " << offsets.Summary() << "\n";
  EXPECT_TRUE(heard.Unclaimed().empty()) << "onsets no note accounts for: " << Listing(heard.Unclaimed());
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, AudioSchedule, ::testing::Values(30, 50, 144));

}  // namespace
}  // namespace emberglen::app
