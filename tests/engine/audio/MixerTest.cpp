/*
 * Posts plays, cancellations and stops to a Mixer and examines the mixed stream sample by sample,
 * with no audio device. The fixture's Mix pulls whole buffers and appends them to left and right;
 * nothing is thrown away, so an index into either is also the mixer's frame number. Clips have a
 * constant level, which lets a test tell from the sum which voices sound on a frame. A clip's
 * voices count shows how many plays, waiting or sounding, still hold it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

constexpr float kStep = 1.f / 32768.f;  // one int16 step as the mixer's float

// A clip of one constant level per channel, as the mixer reads it.
std::unique_ptr<MixerClip> Level(std::vector<int16_t> perChannel, int frames) {
  // The level is a raw int16 value: 8192 comes out of the mixer as 8192 / 32768 = 0.25 at full
  // volume.
  auto source = std::make_shared<AudioClip>();
  source->channels = static_cast<int>(perChannel.size());
  for (int i = 0; i < frames; ++i) source->samples.insert(source->samples.end(), perChannel.begin(), perChannel.end());
  auto clip = std::make_unique<MixerClip>();
  clip->channels = source->channels;
  clip->samples = source->samples;
  // The move comes last because the lines above still read through source.
  clip->source = std::move(source);
  return clip;
}

// Drives the mixer as an output would, a buffer at a time, and keeps what it mixed.
class MixerTest : public ::testing::Test {
 protected:
  // Rounds up to whole buffers: asking for 300 frames at 128 a buffer mixes 384.
  void Mix(int frames, int bufferFrames = 128) {
    std::vector<float> buffer(static_cast<size_t>(bufferFrames) * Mixer::kChannels);
    for (int done = 0; done < frames; done += bufferFrames) {
      mixer.Mix(buffer.data(), bufferFrames);
      for (int i = 0; i < bufferFrames; ++i) {
        left.push_back(buffer[2 * static_cast<size_t>(i)]);
        right.push_back(buffer[2 * static_cast<size_t>(i) + 1]);
      }
    }
  }
  // The frames from `from` on at `level`, within a step.
  size_t CountAt(float level, size_t from = 0) const {
    size_t n = 0;
    // One and a half steps allow for rounding while keeping the tests' levels apart, the closest
    // of which differ by hundreds of steps.
    for (size_t i = from; i < left.size(); ++i) n += std::fabs(left[i] - level) <= 1.5f * kStep;
    return n;
  }
  // The first frame that is not silent, or the length of the stream.
  size_t Onset(size_t from = 0) const {
    size_t i = from;
    while (i < left.size() && left[i] == 0.f) ++i;
    return i;
  }

  Mixer mixer;
  std::vector<float> left, right;
};

struct StartCase {
  const char* name;
  SampleTime start;
  // GoogleTest prints a failing case through this, by its name instead of its raw bytes.
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class MixerStart : public MixerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MixerStart, AVoiceStartsOnItsOwnFrameWhereverItFallsInABuffer) {
  const auto clip = Level({8192}, 10);
  mixer.Play(*clip, 1.f, 1, GetParam().start, 0);
  Mix(1280);
  EXPECT_EQ(Onset(), static_cast<size_t>(GetParam().start));
  EXPECT_EQ(CountAt(0.25f), 10u) << "the whole clip, once";
  EXPECT_EQ(CountAt(0.25f, static_cast<size_t>(GetParam().start)), 10u);
}

// With 128-frame buffers, 127 is the last frame of the first one, and a ten-frame clip from 250
// ends on 259, past the edge at 256.
INSTANTIATE_TEST_SUITE_P(Cases, MixerStart,
                         ::testing::Values(StartCase{"FirstFrameOfABuffer", 0}, StartCase{"InsideABuffer", 77},
                                           StartCase{"LastFrameOfABuffer", 127},
                                           StartCase{"AcrossTheEdgeOfTwoBuffers", 250},
                                           StartCase{"SeveralBuffersAhead", 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, TheClockMovesOnAsABufferBeginsAndALatePlayStartsAtOnceWhole) {
  EXPECT_EQ(mixer.NextFrame(), 0);
  Mix(256);
  EXPECT_EQ(mixer.NextFrame(), 256);
  const auto clip = Level({8192}, 10);
  mixer.Play(*clip, 1.f, 1, mixer.NextFrame(), 0);
  mixer.Play(*clip, 0.5f, 1, 100, 0);  // its frame went by before it arrived
  Mix(128);
  EXPECT_EQ(Onset(256), 256u);
  // 0.25 and 0.25 * 0.5 add up to 0.375, a level that appears only where the two voices overlap.
  EXPECT_EQ(CountAt(0.375f, 256), 10u) << "both from the first frame of the next buffer, whole";
}

TEST_F(MixerTest, CancellingAGroupTakesBackOnlyItsVoicesNotYetStarted) {
  const auto note = Level({1024}, 4000);
  mixer.Play(*note, 1.f, 1, 50, 7);
  mixer.Play(*note, 1.f, 1, 600, 7);
  mixer.Play(*note, 1.f, 1, 900, 8);
  Mix(128);
  mixer.CancelScheduled(7);
  mixer.CancelScheduled(0);  // no group: nothing
  Mix(2048);
  const float one = 1024 * kStep;
  // Frames 50 to 899 hold one voice: 850. Had the play at 600 survived, the level would have
  // doubled there and left only 550.
  EXPECT_EQ(CountAt(one), 850u) << "the started voice rings on until the other group joins it";
  EXPECT_EQ(CountAt(2 * one, 900), 2048u + 128u - 900u) << "group 8 sounds, the cancelled voice never";
  EXPECT_EQ(note->voices.load(), 2) << "the cancelled voice let go of its clip";
}

TEST_F(MixerTest, AGroupWhoseFirstPlayArrivesLateKeepsItsSpacingFromWhereItStarted) {
  Mix(256);
  const auto clip = Level({8192}, 10);
  mixer.Play(*clip, 1.f, 1, 100, 5);  // its frame went by: it starts on 256
  // The group slips by 256 - 100 = 156 frames, so this play moves from 600 to 756, and the one
  // posted later for 900 moves to 1056.
  mixer.Play(*clip, 1.f, 1, 600, 5);  // due 500 after it
  mixer.Play(*clip, 0.5f, 1, 600, 9);  // another group keeps its frame
  Mix(256);
  mixer.Play(*clip, 1.f, 1, 900, 5);  // posted once the group was late
  Mix(1024);
  const float full = 0.25f, half = 0.125f;
  EXPECT_EQ(Onset(), 256u);
  // Searching from 300 skips the first play, which ended on 265, and finds group 9 on its unmoved
  // frame.
  EXPECT_EQ(Onset(300), 600u);
  EXPECT_NEAR(left[600], half, kStep);
  EXPECT_EQ(Onset(700), 756u);
  EXPECT_NEAR(left[756], full, kStep);
  EXPECT_EQ(Onset(800), 1056u);
  EXPECT_EQ(CountAt(full), 30u) << "each of the group's plays whole, once";
}

TEST_F(MixerTest, APlayOfAGroupAlreadyStartedOnTimeThatArrivesLateMovesNoOtherPlay) {
  const auto clip = Level({8192}, 10);
  mixer.Play(*clip, 1.f, 1, 100, 5);  // the chord's first note, on time
  mixer.Play(*clip, 1.f, 1, 600, 5);  // its delayed note
  Mix(128);
  mixer.Play(*clip, 1.f, 1, 100, 5);  // a second first note, a buffer late
  Mix(1024);
  EXPECT_EQ(Onset(), 100u);
  EXPECT_EQ(Onset(110), 128u) << "the late note starts at once, as the next buffer begins";
  // Had the late note's slip of 28 frames been applied to the group, this one would have started
  // on 628.
  EXPECT_EQ(Onset(200), 600u) << "the delayed note keeps its frame from the note already heard";
}

TEST_F(MixerTest, APlayDueInTheBufferThatTakesItOutlastsACancellationPostedAfterIt) {
  const auto clip = Level({8192}, 10);
  mixer.Play(*clip, 1.f, 1, mixer.NextFrame(), 4);
  mixer.Play(*clip, 1.f, 1, 1000, 4);
  // No buffer is mixed between these calls, so both plays are still waiting when the cancellation
  // is posted; the difference is that the first is due in the very next buffer.
  mixer.CancelScheduled(4);
  Mix(1280);
  EXPECT_EQ(Onset(), 0u);
  EXPECT_EQ(CountAt(0.25f), 10u) << "the play due at once sounds; the later one was taken back";
}

TEST_F(MixerTest, StopCutsTheSourceSoundingAndScheduledAndNothingElse) {
  const auto low = Level({1024}, 48000), high = Level({4096}, 48000);
  mixer.Play(*low, 1.f, 1, 0, 0);
  mixer.Play(*low, 1.f, 1, 2000, 3);
  mixer.Play(*high, 1.f, 2, 0, 0);
  Mix(256);
  mixer.Stop(1);
  Mix(4096);
  EXPECT_EQ(CountAt((1024 + 4096) * kStep), 256u);
  EXPECT_EQ(CountAt(4096 * kStep, 256), 4096u);
  // Zero also covers the play waiting for frame 2000, which had held the clip without having
  // sounded.
  EXPECT_EQ(low->voices.load(), 0);
  EXPECT_EQ(high->voices.load(), 1);
}

TEST_F(MixerTest, AVoiceLetsGoOfItsClipWhenItEnds) {
  const auto clip = Level({100}, 300);
  mixer.Play(*clip, 1.f, 1, 10, 0);
  EXPECT_EQ(clip->voices.load(), 1) << "held from the moment it is posted";
  Mix(256);
  EXPECT_EQ(clip->voices.load(), 1);
  // The clip runs from frame 10 to 309, so it ends inside this third buffer, frames 256 to 383.
  Mix(128);
  EXPECT_EQ(clip->voices.load(), 0);
}

TEST_F(MixerTest, MonoGoesToBothSidesStereoKeepsItsOwnAndVolumeScales) {
  const auto mono = Level({8192}, 10), stereo = Level({4096, -4096}, 10);
  mixer.Play(*mono, 0.5f, 1, 0, 0);
  mixer.Play(*stereo, 1.f, 1, 20, 0);
  mixer.Play(*mono, 3.f, 1, 40, 0);  // above 1 plays at full volume
  Mix(128);
  // The plays start 20 frames apart and last 10, so each index below hears a single voice.
  EXPECT_FLOAT_EQ(left[0], 0.125f);
  EXPECT_FLOAT_EQ(right[0], 0.125f);
  EXPECT_FLOAT_EQ(left[20], 0.125f);
  EXPECT_FLOAT_EQ(right[20], -0.125f);
  EXPECT_FLOAT_EQ(left[40], 0.25f);
}

TEST_F(MixerTest, ANewVoiceBeyondTheTableTakesThePlaceOfTheOldest) {
  const auto first = Level({512}, 48000), other = Level({256}, 48000);
  mixer.Play(*first, 1.f, 1, 0, 0);
  // Each start is one frame later than the last, which leaves no doubt that the voice of first is
  // the oldest. Together they fill the table exactly.
  for (int i = 1; i < Mixer::kVoices; ++i) mixer.Play(*other, 1.f, 1, i, 0);
  Mix(128);
  mixer.Play(*other, 1.f, 2, 200, 0);
  Mix(256);
  // The 63 and 64 here are written out for a table of 64 voices; they have to change along with
  // kVoices.
  EXPECT_FLOAT_EQ(left[127], (512 + 63 * 256) * kStep);
  EXPECT_FLOAT_EQ(left[300], 64 * 256 * kStep) << "the one started first gave way";
  EXPECT_EQ(first->voices.load(), 0);
  EXPECT_EQ(other->voices.load(), Mixer::kVoices);
}

TEST_F(MixerTest, PlaysBeyondTheScheduledTableAreDroppedAndCounted) {
  const auto clip = Level({256}, 10);
  // The loop runs to kScheduled inclusive, one play more than fits, and the starts lie so far
  // ahead that none leaves the table by beginning to sound.
  for (int i = 0; i <= Mixer::kScheduled; ++i) mixer.Play(*clip, 1.f, 1, 100000 + i, 0);
  Mix(128);
  EXPECT_EQ(mixer.dropped(), 1u);
  EXPECT_EQ(clip->voices.load(), Mixer::kScheduled);
}

TEST_F(MixerTest, LoudChordsBendUnderFullScaleWhileASingleNoteBelowTheKneePasses) {
  const auto loud = Level({29000}, 2400), half = Level({16384}, 2400);
  for (int i = 0; i < 8; ++i) mixer.Play(*loud, 1.f, 1, 0, 0);
  // The loud clips end on frame 2399, so this one sounds alone. Before limiting, the eight add up
  // to about 8 * 0.885 = 7.1, far above full scale.
  mixer.Play(*half, 1.f, 1, 4096, 0);
  Mix(8192);
  float peak = 0.f;
  for (float s : left) peak = std::max(peak, std::fabs(s));
  EXPECT_LT(peak, 1.f);
  EXPECT_GT(peak, 0.98f);
  EXPECT_EQ(CountAt(0.5f, 4096), 2400u);
}

TEST(MixerSoftLimit, IsSmoothOddAndBounded) {
  const float knee = Mixer::kLimiterKnee;
  for (float x : {0.f, 0.1f, 0.5f, knee}) {
    EXPECT_FLOAT_EQ(Mixer::SoftLimit(x), x);
    EXPECT_FLOAT_EQ(Mixer::SoftLimit(-x), -x);
  }
  // Slope 1 on both sides of the knee: no kink to hear.
  const float h = 1e-3f;
  EXPECT_NEAR((Mixer::SoftLimit(knee + h) - Mixer::SoftLimit(knee)) / h, 1.f, 0.01f);
  // At the knee the curve still returns its input, so knee is the floor for the values above it.
  float previous = knee;
  for (float x = knee + 0.05f; x < 64.f; x *= 1.3f) {
    const float y = Mixer::SoftLimit(x);
    // Equality is allowed because close to 1 the curve flattens until neighbouring results can
    // round to the same float.
    EXPECT_GE(y, previous) << x;
    EXPECT_LT(y, 1.f) << x;
    EXPECT_FLOAT_EQ(Mixer::SoftLimit(-x), -y);
    previous = y;
  }
}

}  // namespace
}  // namespace engine
