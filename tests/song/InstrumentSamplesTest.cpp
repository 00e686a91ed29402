/*
 * Drives InstrumentSamples through a real engine, stepping frames while a worker renders notes
 * from a SoundFont or loads them from cache files. An instrument is prepared together with the
 * piano, whose C1 also serves as the fail sound, so counts of sets come in twos. Restarting the
 * engine stands for a new launch over the same cache folder, which lets the tests tell rendered
 * sets from cached ones. The last test takes the path without a SoundFont, where waiting must
 * still end and interface sounds must still exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/SampleRenderer.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "song/InstrumentSamples.h"
#include "song/InterfaceSounds.h"
#include "song/SampleCacheFile.h"
#include "song/SoundfontFile.h"
#include "tests/song/ClipLevels.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::Resources;

class InstrumentSamplesTest : public engine::testing::EngineFixture {
 protected:
  // The skip leaves this method before the engine is started, and the test body does not run.
  void SetUp() override {
    if (!testing::HaveSoundfont()) GTEST_SKIP() << "no SoundFont at " << SoundfontFile::Path();
    EngineFixture::SetUp();
  }

  // A fresh instance (as on a new launch, same cache folder) that prepares `instrument` with `keys`.
  InstrumentSamples& PrepareOnNewLaunch(const std::string& instrument, std::vector<std::string> keys) {
    // The singleton belongs to the engine's run, so Prepare looks it up again; use the returned
    // reference, not one from before the restart.
    RestartEngine();
    return Prepare(instrument, std::move(keys));
  }

  // Keys and font are set before the request, so that it is made with them. The call returns once
  // both the instrument and the piano are ready, or after the wait has timed out with a recorded
  // failure.
  InstrumentSamples& Prepare(const std::string& instrument, std::vector<std::string> keys) {
    InstrumentSamples& samples = *InstrumentSamples::Instance();
    samples.SetKeys(std::move(keys));
    if (!soundfont.empty()) samples.SetSoundfont(soundfont);
    samples.Prepare(instrument);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(testing::StepUntilReal([&] { Step(); },
                                       [&] { return samples.IsReady(instrument) && samples.IsReady("Piano"); }));
    return samples;
  }

  // Empty means the default font. It lives in the fixture, so a value set by a test carries over
  // to its later launches.
  std::filesystem::path soundfont;
};

// The RMS an instrument was normalised on: its chart notes' bodies together.
double BodyRms(const std::vector<std::string>& names) {
  // Averages the squares and takes the root at the end, which is the RMS of the bodies joined
  // together: 0.03 and 0.04 give about 0.0354, not 0.035. The list must not be empty, and each
  // name must already be registered.
  double energy = 0.0;
  for (const auto& name : names) {
    const auto clip = Resources::LoadClip(name);
    energy += std::pow(testing::Rms(*clip, 0.0, InstrumentSamples::kBodySeconds), 2);
  }
  return std::sqrt(energy / static_cast<double>(names.size()));
}

TEST_F(InstrumentSamplesTest, RendersEveryKeyWithAReleaseTailAtOneLoudness) {
  InstrumentSamples& samples = Prepare("Flute", {"C4", "F#4", "G5"});
  // The requested keys are rendered for both instruments: three flute notes, three piano notes and
  // the piano's C1, with "C1" as a further name for that last one.
  EXPECT_EQ(samples.renderedSets(), 2) << "the flute and the piano, whose C1 is the fail sound";
  EXPECT_EQ(samples.cachedSets(), 0);

  for (const char* name :
       {"Flute_C4", "Flute_F#4", "Flute_G5", "Piano_C4", "Piano_F#4", "Piano_G5", "Piano_C1", "C1"}) {
    SCOPED_TRACE(name);
    const auto clip = Resources::LoadClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 48000);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_NEAR(clip->length(), InstrumentSamples::kClipSeconds, 0.01);
    const double body = testing::Rms(*clip, 0.0, 0.5);
    EXPECT_GT(body, 0.01) << "audible";
    // The windows follow one note: its body up to 0.5 s, the release around 1 s, and the end of
    // the clip, which must be below a quarter of the body's level.
    EXPECT_LT(testing::Rms(*clip, 1.3, 1.5), body / 4) << "decays after the note-off";
    EXPECT_GT(testing::Rms(*clip, 0.9, 1.1), 0.0) << "the release is rendered, not cut at the note-off";
  }
  // The fail sound is reachable under its short name with the very samples of the piano's note.
  EXPECT_EQ(Resources::LoadClip("C1")->samples, Resources::LoadClip("Piano_C1")->samples);
  EXPECT_NE(Resources::LoadClip("Flute_C4")->samples, Resources::LoadClip("Piano_C4")->samples);
  EXPECT_NE(Resources::LoadClip("Flute_C4")->samples, Resources::LoadClip("Flute_G5")->samples);

  const double flute = BodyRms({"Flute_C4", "Flute_F#4", "Flute_G5"});
  const double piano = BodyRms({"Piano_C4", "Piano_F#4", "Piano_G5"});
  // One decibel either way allows a ratio between about 0.89 and 1.12.
  EXPECT_NEAR(20 * std::log10(flute / piano), 0.0, 1.0) << "flute " << flute << ", piano " << piano;
  EXPECT_NEAR(flute, InstrumentSamples::kTargetRms, InstrumentSamples::kTargetRms * 0.15);
  // Eight clips of 1.5 s at 48000 samples per second are 72000 samples each, at 2 bytes a sample:
  // 1152000 bytes. "C1" counts in full although it equals Piano_C1.
  EXPECT_EQ(samples.registeredBytes(), 8u * 72000u * 2u);
}

TEST_F(InstrumentSamplesTest, ASecondLaunchReadsTheCache) {
  Prepare("Harp", {"C4", "E5"});
  // This copies the samples, so they can still be compared after the restart has replaced the
  // clip.
  const auto first = Resources::LoadClip("Harp_E5")->samples;
  InstrumentSamples& again = PrepareOnNewLaunch("Harp", {"C4", "E5"});
  EXPECT_EQ(again.renderedSets(), 0);
  EXPECT_EQ(again.cachedSets(), 2);
  EXPECT_EQ(Resources::LoadClip("Harp_E5")->samples, first);
  ASSERT_NE(Resources::LoadClip("C1"), nullptr) << "the speed-challenge fail sound comes with the cached piano";
}

// Each launch changes one thing against the cache left by the launch before, so the order of the
// steps matters.
TEST_F(InstrumentSamplesTest, ACacheOfOtherKeysAnotherFontOrDamagedIsRebuilt) {
  Prepare("Violin", {"C4", "E5"});

  // Both sets depend on the keys, so the piano is rendered again along with the violin.
  EXPECT_EQ(PrepareOnNewLaunch("Violin", {"C4", "A4"}).renderedSets(), 2) << "key set changed";
  EXPECT_NE(Resources::LoadClip("Violin_A4"), nullptr);
  EXPECT_EQ(Resources::LoadClip("Violin_E5"), nullptr);

  soundfont = dataDir() / "linked.sf2";
  // The link leads to the same font data under another path; the path alone is enough to make the
  // cache stale.
  std::filesystem::create_symlink(SoundfontFile::Path(), soundfont);
  EXPECT_EQ(PrepareOnNewLaunch("Violin", {"C4", "A4"}).renderedSets(), 2) << "SoundFont changed";

  const auto cache = engine::Platform::cacheFolder() / "samples" / SampleCacheFile::FileName("Violin");
  ASSERT_TRUE(std::filesystem::exists(cache));
  // Cutting the end off leaves the start of the file intact, so the damage has to be noticed from
  // the missing data. The font and keys stay as in the previous launch, which leaves the piano's
  // file valid.
  std::filesystem::resize_file(cache, std::filesystem::file_size(cache) - 100);
  InstrumentSamples& repaired = PrepareOnNewLaunch("Violin", {"C4", "A4"});
  EXPECT_EQ(repaired.renderedSets(), 1) << "only the damaged violin file; the piano's is sound";
  EXPECT_EQ(repaired.cachedSets(), 1);
  EXPECT_NE(Resources::LoadClip("Violin_A4"), nullptr);
}

TEST_F(InstrumentSamplesTest, WaitReadyEndsOnceTheInstrumentAndFailSoundAreRegistered) {
  InstrumentSamples& samples = *InstrumentSamples::Instance();
  samples.SetKeys({"D5"});
  auto& routines = engine::Engine::Get().routines();
  // Nothing called Prepare here: waiting for an instrument must also request it.
  const auto routine = routines.Start(samples.WaitReady("Music Box"), nullptr);
  // No instrument selected (an empty name) still waits for the fail sound, then goes on.
  const auto unselected = routines.Start(samples.WaitReady(""), nullptr);
  EXPECT_TRUE(routines.IsRunning(routine)) << "rendering takes the worker some frames";
  EXPECT_TRUE(routines.IsRunning(unselected));
  ASSERT_TRUE(testing::StepUntilReal([&] { Step(); }, [&] { return !routines.IsRunning(routine); }));
  EXPECT_TRUE(testing::StepUntilReal([&] { Step(); }, [&] { return !routines.IsRunning(unselected); }));
  EXPECT_TRUE(samples.IsReady("Music Box"));
  EXPECT_TRUE(samples.IsReady("Piano"));
  EXPECT_NE(Resources::LoadClip("Music Box_D5"), nullptr);
  EXPECT_NE(Resources::LoadClip("Piano_C1"), nullptr);
}

TEST_F(InstrumentSamplesTest, PreparedFractionClimbsKeyByKeyToOne) {
  InstrumentSamples& samples = *InstrumentSamples::Instance();
  // The idle value is 1, so a progress display that reads it before any request shows nothing
  // outstanding.
  EXPECT_EQ(samples.PreparedFraction(), 1.f) << "nothing asked, nothing to wait for";
  std::vector<std::string> keys;
  for (const char* octave : {"3", "4", "5"}) {
    // Eleven names in three octaves make 33 keys, enough work for several frames to fall within
    // one instrument's rendering.
    for (const char* note : {"C", "C#", "D", "D#", "E", "F", "F#", "G", "A", "A#", "B"}) keys.push_back(note + std::string(octave));
  }
  samples.SetKeys(keys);
  samples.Prepare("Marimba");
  EXPECT_LT(samples.PreparedFraction(), 0.01f);
  std::vector<float> seen;
  ASSERT_TRUE(testing::StepUntilReal(
      [&] {
        Step();
        // Sampled after every frame, so the list holds the progress as a player would see it.
        seen.push_back(samples.PreparedFraction());
      },
      [&] { return !samples.IsPreparing("Marimba"); }));
  // The wait above asks about the marimba alone, yet by its end the piano's half must be done too.
  EXPECT_EQ(samples.PreparedFraction(), 1.f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "it never goes back";
  // The marimba, then the piano: half the work each. Steps inside the marimba's half show it moving
  // key by key, not only when a whole set lands.
  std::vector<float> first;
  std::copy_if(seen.begin(), seen.end(), std::back_inserter(first), [](float f) { return f > 0.f && f < 0.5f; });
  // Removing neighbouring repeats is enough because the values are in order: 0.1, 0.1, 0.3 leaves
  // 0.1, 0.3.
  first.erase(std::unique(first.begin(), first.end()), first.end());
  EXPECT_GE(first.size(), 2u);
}

TEST_F(InstrumentSamplesTest, KeysComeFromTheShippedCharts) {
  const auto keys = InstrumentSamples::ChartKeys(Resources::root());
  // An empty list would let the loop below pass without checking a single key.
  ASSERT_FALSE(keys.empty());
  for (const auto& key : keys) {
    EXPECT_TRUE(engine::SampleRenderer::MidiNote(key).has_value()) << key;
    EXPECT_FALSE(key.ends_with("0")) << key << " is a tile key, not a note";
  }
  EXPECT_NE(std::find(keys.begin(), keys.end(), "E5"), keys.end()) << "Ode to Joy opens on E5";
}

using MissingSoundfontTest = engine::testing::EngineFixture;

// Uses the plain engine fixture, so it runs with or without an installed SoundFont.
TEST_F(MissingSoundfontTest, OneWarningNamesThePackageAndTheGameGoesOn) {
  const auto missing = dataDir() / "absent" / "FluidR3_GM.sf2";
  InstrumentSamples& samples = *InstrumentSamples::Instance();
  samples.SetKeys({"C4"});
  samples.SetSoundfont(missing);
  // Both users of the font get the same missing path, since the single warning has to cover the
  // two of them.
  InterfaceSounds::Instance()->SetSoundfont(missing);
  InterfaceSounds::Prepare();
  // The routine must finish although the flute will not become ready; otherwise play would wait
  // forever.
  const auto routine = engine::Engine::Get().routines().Start(samples.WaitReady("Flute"), nullptr);
  samples.Prepare("Harp");
  ASSERT_TRUE(testing::StepUntilReal(
      [&] { Step(); },
      [&] { return !engine::Engine::Get().routines().IsRunning(routine) && InterfaceSounds::Instance()->IsReady(); }));
  // Extra frames give a late second warning the chance to reach the log before the count.
  for (int i = 0; i < 5; ++i) Step();

  int warnings = 0;
  for (const auto& line : logLines()) warnings += line.starts_with("warning:");
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(LogContains("fluid-soundfont-gm"));
  EXPECT_TRUE(LogContains(missing.string()));
  EXPECT_FALSE(samples.IsReady("Flute"));
  EXPECT_EQ(Resources::LoadClip("Flute_C4"), nullptr);
  EXPECT_NE(Resources::LoadClip("qorv_common_click"), nullptr) << "interface sounds fall back to our own synthesis";
}

}  // namespace
}  // namespace emberglen
