/*
 * Covers the step from note names to sound: names become MIDI numbers, a SoundFont is opened, and
 * a phrase is rendered and turned into a clip. The phrase test measures loudness in windows around
 * each note's start, and uses one renderer twice to show that renders are independent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SampleRenderer.h"
#include "engine/backend/fluidsynth/FluidSynthRenderer.h"
#include "song/SoundfontFile.h"
#include "tests/song/ClipLevels.h"

namespace emberglen {
namespace {

using engine::SampleRenderer;

// The number is 12 times the octave plus one, plus the semitone: C4 is 12 * 5 + 0 = 60, and B#3 is
// 48 + 11 + 1 = 60 too. G9 reaches the top at 127, so G#9 would be 128 and has no number.
TEST(SampleRendererMidiNote, ScientificPitchNamesMapToMidiNumbers) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"C4", 60},
      {"A4", 69},
      {"F#4", 66},
      {"C#5", 73},
      {"B3", 59},
      {"C1", 24},
      {"G9", 127},
      {"A-1", 9},
      {"C-1", 0},
      {"B#3", 60},
      {"E5", 76},
      {"Bb4", std::nullopt},
      {"H4", std::nullopt},
      {"c4", std::nullopt},
      {"C", std::nullopt},
      {"F#", std::nullopt},
      {"G#9", std::nullopt},
      {"C4x", std::nullopt},
      {"", std::nullopt},
      {"C123", std::nullopt},
  };
  for (const auto& [name, midi] : cases) EXPECT_EQ(SampleRenderer::MidiNote(name), midi) << name;
}

TEST(SampleRendererOpen, MissingSoundfontIsAnErrorNotACrash) {
  std::string error;
  EXPECT_EQ(engine::FluidSynthRenderer::Open("/nonexistent/none.sf2", &error), nullptr);
  // The message must name the path, so that a user can tell which file was looked for.
  EXPECT_NE(error.find("/nonexistent/none.sf2"), std::string::npos) << error;
}

TEST(SampleRendererPhrase, NotesSoundAtTheirTimesAndFadeOut) {
  if (!testing::HaveSoundfont()) GTEST_SKIP() << "no SoundFont at " << SoundfontFile::Path();
  std::string error;
  auto renderer = engine::FluidSynthRenderer::Open(SoundfontFile::Path(), &error);
  ASSERT_NE(renderer, nullptr) << error;
  // Key, start and length in seconds, then velocity. The gap from 0.4 to 0.6 s lets the first note
  // die down before the second.
  const std::vector<engine::PhraseNote> notes = {{72, 0.3f, 0.1f, 110}, {76, 0.6f, 0.1f, 110}};
  const auto samples = renderer->RenderPhrase(0, 9, notes, 1.2f);
  // The length follows the seconds asked for, not the last note's end: 1.2 s gives 57600 samples.
  ASSERT_EQ(samples.size(), static_cast<size_t>(1.2 * SampleRenderer::kSampleRate));
  const auto clip = SampleRenderer::ToClip("phrase", samples, 2.f);
  EXPECT_EQ(clip.sampleRate, 48000);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_EQ(testing::Rms(clip, 0.0, 0.29), 0.0) << "nothing before the first note";
  EXPECT_GT(testing::Rms(clip, 0.3, 0.4), 0.005);
  // Compares the tenth of a second after the strike with the one before it, which holds just the
  // first note's fading tail.
  EXPECT_GT(testing::Rms(clip, 0.6, 0.7), testing::Rms(clip, 0.5, 0.6)) << "the second note strikes at 0.6 s";
  EXPECT_EQ(clip.samples.back(), 0) << "the cut tail fades to silence";

  // Nothing of one render rings into the next.
  const engine::PhraseNote late{72, 0.5f, 0.1f, 110};
  const auto next = SampleRenderer::ToClip("next", renderer->RenderPhrase(0, 9, {&late, 1}, 0.6f), 2.f);
  // The new note waits until 0.5 s, which leaves a long silent stretch where leftovers of the
  // first phrase would be heard.
  EXPECT_EQ(testing::Rms(next, 0.0, 0.49), 0.0);
}

}  // namespace
}  // namespace emberglen
