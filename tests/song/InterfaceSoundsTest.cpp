/*
 * Tests the interface sounds at two levels. With the engine running, they are prepared in the
 * background, registered under the names in SFXList, and read from the cache on a second launch.
 * Without it, Render turns a JSON description straight into clips, which shows how malformed
 * entries are dropped and how phrases sound when no SoundFont renderer is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "song/InterfaceSounds.h"
#include "song/SFXList.h"
#include "tests/song/ClipLevels.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::Resources;

class InterfaceSoundsTest : public engine::testing::EngineFixture {
 protected:
  // Safe to call again after a restart, because it fetches the instance anew each time.
  InterfaceSounds& PrepareAndWait() {
    InterfaceSounds::Prepare();
    InterfaceSounds& sounds = *InterfaceSounds::Instance();
    EXPECT_TRUE(testing::StepUntilReal([&] { Step(); }, [&] { return sounds.IsReady(); }));
    return sounds;
  }
};

TEST_F(InterfaceSoundsTest, EverySoundEffectNameHasItsOwnSound) {
  if (!testing::HaveSoundfont()) GTEST_SKIP() << "no SoundFont at " << SoundfontFile::Path();
  InterfaceSounds& sounds = PrepareAndWait();
  EXPECT_TRUE(sounds.rendered());
  // A warning would mean that something was left out or replaced, which the checks on single clips
  // might not reveal.
  for (const auto& line : logLines()) EXPECT_FALSE(line.starts_with("warning:")) << line;
  // The set compares whole sample lists, so two names with identical audio collapse into one and
  // the size check below fails.
  std::set<std::vector<int16_t>> distinct;
  for (std::string_view name : SFXList::SFXNames()) {
    SCOPED_TRACE(std::string(name));
    const auto clip = Resources::LoadClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_LT(clip->length(), 2.f) << "a short interface sound";
    EXPECT_GT(testing::Rms(*clip, 0.0, clip->length()), 0.01);
    distinct.insert(clip->samples);
  }
  EXPECT_EQ(distinct.size(), SFXList::SFXNames().size()) << "no two names share a sound";
  EXPECT_EQ(sounds.names().size(), SFXList::SFXNames().size()) << "nothing registered beyond the table";

  RestartEngine();
  EXPECT_FALSE(PrepareAndWait().rendered()) << "a second launch reads the cache";
  // Four ticks of 0.1 s at 48000 samples per second: 19200 samples. One more or fewer would shift
  // the loop against the beat with each repeat.
  EXPECT_EQ(Resources::LoadClip("qorv_spin_loop")->samples.size(), 48000u * 4 / 10)
      << "the spin loop is exactly its four ticks long, so it repeats in time";
}

TEST(InterfaceSoundsRender, AMalformedSoundIsLeftOutAndTheRestStays) {
  // Two entries are good and two are not: "buzz" is no known wave, and "Bb4" is a flat, which note
  // names do not allow. The good ones stand first and last, so a bad entry must not end the
  // reading.
  const auto description = nlohmann::json::parse(R"({"sounds": [
    {"name": "qorv_a", "length": 0.2, "level": 0.5, "tones": [{"wave": "sine", "from": 880, "duration": 0.1}]},
    {"name": "qorv_b", "length": 0.2, "level": 0.5, "tones": [{"wave": "buzz", "from": 880, "duration": 0.1}]},
    {"name": "qorv_c", "length": 0.2, "level": 0.5, "phrases": [{"program": 9, "notes": [{"key": "Bb4", "time": 0, "duration": 0.1}]}]},
    {"name": "qorv_d", "length": 0.3, "level": 0.4, "phrases": [{"program": 9, "notes": [{"key": "C6", "time": 0.1, "duration": 0.1}]}]}
  ]})");
  engine::Log::SetStderrEnabled(false);
  // The null renderer means phrases are played by the built-in bell instead of a SoundFont
  // program.
  const auto clips = InterfaceSounds::Render(description, nullptr);
  engine::Log::SetStderrEnabled(true);
  // Stops here on a wrong count, as the lines below index both clips.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].name, "qorv_a");
  EXPECT_EQ(clips[1].name, "qorv_d");
  int16_t peak = 0;
  for (int16_t sample : clips[1].samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(sample)));
  // The level is the peak as a share of full scale: 0.4 is about 13107 of 32767.
  EXPECT_NEAR(peak / 32767.0, 0.4, 0.01) << "scaled to its level";
  // The note starts at 0.1 s, so the window ends just before it and must be pure silence.
  EXPECT_EQ(testing::Rms(clips[1], 0.0, 0.099), 0.0) << "the stand-in bell keeps the phrase's timing";
}

}  // namespace
}  // namespace emberglen
