#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/StartupPreparation.h"
#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "frame/TitleProgress.h"
#include "song/InstrumentSamples.h"
#include "song/InterfaceSounds.h"
#include "tests/song/ClipLevels.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

using StartupPreparationTest = engine::testing::EngineFixture;

// Nothing that can wait runs before the first frame is presented; the audio device opens before
// any sound is asked for, the tables are checked before the player's record is read, and the bar's
// fraction only grows until the samples are settled and the preparation is gone.
TEST_F(StartupPreparationTest, WaitsForTheFirstFrameThenPreparesInOrder) {
  std::vector<int> audioOpenedAt;
  bool soundsAskedBeforeAudio = false;
  StartupPreparation::Begin({.openAudio =
                                 [&] {
                                   soundsAskedBeforeAudio = InterfaceSounds::HasInstance();
                                   audioOpenedAt.push_back(engine::Time::frameCount());
                                 },
                             .dataMissing = [] { FAIL() << "the shipped tables are complete"; },
                             .sceneAfterSounds = {}});
  EXPECT_EQ(TitleProgress::startupFraction.Ask(), 0.f);
  EXPECT_TRUE(audioOpenedAt.empty());

  Step();
  EXPECT_EQ(audioOpenedAt, (std::vector<int>{1})) << "once, at the end of the first frame";
  EXPECT_FALSE(soundsAskedBeforeAudio);
  EXPECT_FALSE(InstrumentSamples::HasInstance());
  EXPECT_FALSE(GameDataManager::HasInstance()) << "the tables wait for the next frame";
  Step();
  EXPECT_TRUE(GameDataManager::HasInstance());
  EXPECT_FALSE(InstrumentSamples::HasInstance());
  // A few keys keep the render short; it still runs frames past the preparation's last step.
  InstrumentSamples::Instance()->SetKeys({"C4", "E4", "G4", "C5"});
  Step();
  const std::string instrument = PlayerDataManager::Instance()->GetSelectedKeyName();
  EXPECT_TRUE(InstrumentSamples::Instance()->IsPreparing(instrument) || InstrumentSamples::Instance()->IsReady(instrument));
  EXPECT_TRUE(InterfaceSounds::HasInstance());

  float last = *TitleProgress::startupFraction.Ask();
  EXPECT_GE(last, 0.75f);
  ASSERT_TRUE(testing::StepUntilReal(
      [&] {
        Step();
        const std::optional<float> now = TitleProgress::startupFraction.Ask();
        if (!now) return;
        EXPECT_GE(*now, last);
        last = *now;
      },
      [&] { return !TitleProgress::startupFraction.Ask(); }, 120.0));
  EXPECT_FALSE(InstrumentSamples::Instance()->IsPreparing(instrument)) << "gone only once the samples are settled";
  EXPECT_EQ(audioOpenedAt.size(), 1u);
}

}  // namespace
}  // namespace emberglen::app
