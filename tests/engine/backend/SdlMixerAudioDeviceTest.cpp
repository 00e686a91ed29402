/*
 * Runs the mixer on SDL's dummy driver and checks the sound it puts out, sample by sample. A test
 * opens a device through the fixture, attaches a StreamRecorder to AudioTap, plays clips of
 * constant level and waits for enough frames to pass before it counts those at an expected level.
 * The mixer has its own thread, so the recorder and the log lists are guarded by mutexes, and
 * progress is measured in mixed frames, not in slept time. Where both are locals, the recorder is
 * declared after the device so that it detaches before the device closes.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioTap.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlMixerAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/WavDecoder.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr float kStep = 1.f / 32768.f;  // one int16 step as the mixer's float

// A clip holding one constant level per channel, so sums of overlapping plays are exact.
std::shared_ptr<const AudioClip> Level(std::string name, std::vector<int16_t> perChannel, int frames,
                                       int rate = 48000) {
  // The channel count is the length of perChannel and the samples are interleaved. {4096, -4096}
  // for 480 frames gives 2 channels and 960 samples, heard as 0.125 on the left and -0.125 on the
  // right. An empty list gives a clip with no channels and no samples.
  AudioClip clip{std::move(name), static_cast<int>(perChannel.size()), rate, {}};
  for (int i = 0; i < frames; ++i) clip.samples.insert(clip.samples.end(), perChannel.begin(), perChannel.end());
  return std::make_shared<const AudioClip>(std::move(clip));
}

// Everything the mixer hands out, by channel.
class StreamRecorder {
 public:
  StreamRecorder() {
    // Registering in the constructor body, not in an initialiser, means the mutex and vectors
    // already exist when the first buffer arrives on the mixer's thread.
    id_ = AudioTap::Add([this](const MixedAudio& buffer) {
      std::lock_guard lock(mutex_);
      // left_ is empty only until the first samples are stored, so firstFrame_ keeps the number of
      // the first buffer recorded. Adding it to an index into left_ gives a device frame.
      if (left_.empty()) firstFrame_ = buffer.firstFrame;
      for (size_t i = 0; i + 1 < buffer.samples.size(); i += 2) {
        left_.push_back(buffer.samples[i]);
        right_.push_back(buffer.samples[i + 1]);
      }
      bufferSizes_.push_back(buffer.samples.size() / 2);
    });
  }
  ~StreamRecorder() { AudioTap::Remove(id_); }

  size_t frames() {
    std::lock_guard lock(mutex_);
    return left_.size();
  }
  // Waits until at least `count` frames have been mixed in all.
  bool WaitForFrames(size_t count) {
    // The count is a total since recording began, so callers wanting more frames pass frames()
    // plus a number. After five seconds it gives up, so a stalled mixer fails the test instead of
    // hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (frames() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
  }
  // Returns a copy, so a test can scan it while the mixer goes on adding to the original.
  std::vector<float> left() {
    std::lock_guard lock(mutex_);
    return left_;
  }
  std::vector<float> right() {
    std::lock_guard lock(mutex_);
    return right_;
  }
  std::vector<size_t> bufferSizes() {
    std::lock_guard lock(mutex_);
    return bufferSizes_;
  }
  // The device's frame number of the first frame recorded.
  uint64_t firstFrame() {
    std::lock_guard lock(mutex_);
    return firstFrame_;
  }

 private:
  int id_ = 0;
  std::mutex mutex_;
  std::vector<float> left_, right_;
  std::vector<size_t> bufferSizes_;
  uint64_t firstFrame_ = 0;
};

// Frames from `from` on whose level is within `tolerance` (a step unless told) of `level`.
size_t CountAt(const std::vector<float>& samples, float level, size_t from = 0, float tolerance = 1.5f * kStep) {
  size_t n = 0;
  for (size_t i = from; i < samples.size(); ++i) n += std::fabs(samples[i] - level) <= tolerance;
  return n;
}

// Largest absolute sample. An empty recording also gives 0, so wait for frames before taking 0 as
// silence.
float Peak(const std::vector<float>& samples) {
  float peak = 0.f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Points SDL at the dummy driver for the length of one test, gathers the log, and puts the
// environment back afterwards. Devices are locals of the test body, so they are closed by the time
// TearDown runs.
class SdlMixerAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned. An
    // unset variable is kept apart from an empty one so that TearDown can restore either.
    oldDriver_ = old ? std::optional<std::string>(old) : std::nullopt;
    // The dummy driver runs the mixer on its own thread in real time, with or without hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Lines of any level but Warning land in infos_. The lock is needed because a line may be
    // logged while the test thread reads the lists.
    listener_ = Log::AddListener([this](LogLevel level, std::string_view line) {
      std::lock_guard lock(logMutex_);
      (level == LogLevel::Warning ? warnings_ : infos_).emplace_back(line);
    });
  }
  void TearDown() override {
    Log::RemoveListener(listener_);
    if (oldDriver_) {
      setenv("SDL_AUDIODRIVER", oldDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  // A failed open is recorded but does not stop the test, and null comes back, so callers assert
  // on the result before using it.
  std::unique_ptr<SdlMixerAudioDevice> Open(int bufferFrames = 256, fs::path capture = {}) {
    std::string error;
    auto device = SdlMixerAudioDevice::TryOpen(MixerOptions{bufferFrames, std::move(capture)}, &error);
    EXPECT_TRUE(device) << error;
    return device;
  }
  // Plays and then lets the mixer run on for `frames` more frames.
  void PlayAndMix(SdlMixerAudioDevice& device, StreamRecorder& stream, const std::vector<std::shared_ptr<const AudioClip>>& clips,
                  size_t frames, int sourceId = 1) {
    // All clips are started before the wait is computed, and the target counts from there on.
    // ASSERT_TRUE leaves only this helper when it fails; the calling test runs on.
    for (const auto& clip : clips) device.Play(clip, 1.f, sourceId);
    ASSERT_TRUE(stream.WaitForFrames(stream.frames() + frames));
  }

  std::vector<std::string> infos_, warnings_;
  std::mutex logMutex_;

 private:
  std::optional<std::string> oldDriver_;
  int listener_ = 0;
};

TEST_F(SdlMixerAudioDeviceTest, OpensAt48kHzWithTheAskedBufferAndSaysSoInOneLine) {
  for (int frames : {128, 256, 512}) {
    infos_.clear();
    auto device = Open(frames);
    ASSERT_TRUE(device);
    StreamRecorder stream;
    ASSERT_TRUE(stream.WaitForFrames(4 * static_cast<size_t>(frames)));
    EXPECT_EQ(device->sampleRate(), 48000);
    EXPECT_EQ(device->bufferFrames(), frames);
    EXPECT_EQ(device->driver(), "dummy");
    for (size_t size : stream.bufferSizes()) EXPECT_EQ(size, static_cast<size_t>(frames)) << "what the mixer really runs at";
    // Declared last, this lock is released first at the end of the round, before the recorder and
    // the device are destroyed. A line logged while closing could otherwise block on logMutex_.
    std::lock_guard lock(logMutex_);
    ASSERT_EQ(infos_.size(), 1u);
    EXPECT_NE(infos_[0].find("dummy at 48000 Hz, " + std::to_string(frames) + "-frame buffer"), std::string::npos)
        << infos_[0];
  }
  // A loaded machine may stall the audio thread long enough for the output to run dry; that is
  // reported, and is the only warning there may be.
  for (const std::string& warning : warnings_) EXPECT_TRUE(warning.starts_with("audio: the output ran dry")) << warning;
}

TEST_F(SdlMixerAudioDeviceTest, OnlyOneMixerAtATime) {
  auto first = Open();
  std::string error;
  EXPECT_FALSE(SdlMixerAudioDevice::TryOpen({}, &error));
  EXPECT_NE(error.find("already open"), std::string::npos);
  first.reset();
  EXPECT_TRUE(Open());
}

TEST_F(SdlMixerAudioDeviceTest, ClipsSoundAtTheirLevelConvertedToTheDeviceFormat) {
  auto device = Open();
  ASSERT_TRUE(device);
  StreamRecorder stream;
  // 10 ms of each: mono at the device rate, stereo with opposite channels, mono at half the rate.
  PlayAndMix(*device, stream, {Level("mono", {8192}, 480)}, 2048);
  PlayAndMix(*device, stream, {Level("stereo", {4096, -4096}, 480)}, 2048);
  PlayAndMix(*device, stream, {Level("slow", {-8192}, 240, 24000)}, 2048);
  const auto left = stream.left(), right = stream.right();
  // The three clips have levels far enough apart to be counted separately: 8192 / 32768 is 0.25,
  // 4096 / 32768 is 0.125, and the slow one is negative. Each wait of 2048 frames is longer than
  // the 480 frames a clip lasts, so none of them overlap.
  EXPECT_EQ(CountAt(left, 0.25f), 480u);
  EXPECT_EQ(CountAt(right, 0.25f), 480u) << "mono goes to both sides";
  EXPECT_EQ(CountAt(left, 0.125f), 480u);
  EXPECT_EQ(CountAt(right, -0.125f), 480u);
  // SDL's resampler rounds the edges and shades the level a little; the body still lasts 10 ms.
  EXPECT_NEAR(static_cast<double>(CountAt(left, -0.25f, 0, 0.0025f)), 480.0, 12.0);
}

TEST_F(SdlMixerAudioDeviceTest, SixtyFourPlaysOverlapAndTheSumPassesBelowTheKnee) {
  auto device = Open();
  ASSERT_TRUE(device);
  StreamRecorder stream;
  const auto quiet = Level("quiet", {320}, 4800);
  PlayAndMix(*device, stream, std::vector(64, quiet), 1024);
  const float one = 320.f * kStep;
  // One play is 320 steps, so 64 add up to 20480 / 32768 = 0.625. Above the knee the limiter would
  // alter the sum and the count below would mean nothing. The default tolerance of 1.5 steps
  // cannot mistake 63 plays, 320 steps lower, for 64.
  ASSERT_LT(64.f * one, Mixer::kLimiterKnee);
  EXPECT_GT(CountAt(stream.left(), 64.f * one), 0u) << "all 64 at once; 63 would be " << 63.f * one;
  EXPECT_EQ(device->cachedClips(), 1u) << "one conversion per clip, however often it plays";
  // Nothing prepared this clip, so the first play converts it and the other 63 reuse the copy.
  EXPECT_EQ(device->conversionsOnPlay(), 1);
}

TEST_F(SdlMixerAudioDeviceTest, StopHaltsOnlyThatSourcesChannels) {
  auto device = Open();
  ASSERT_TRUE(device);
  StreamRecorder stream;
  // At 96000 frames, two seconds, both clips outlast the few thousand frames waited for, so a drop
  // in level comes from Stop. The levels are about 0.1 and 0.2: two low plays and one high sum to
  // 0.4, and 0.2 is left once source 1 stops.
  const auto low = Level("low", {3277}, 96000), high = Level("high", {6554}, 96000);
  device->Play(low, 1.f, 1);
  device->Play(low, 1.f, 1);
  device->Play(high, 1.f, 2);
  ASSERT_TRUE(stream.WaitForFrames(stream.frames() + 1024));
  device->Stop(3);
  device->Stop(1);
  const size_t stoppedAt = stream.frames();
  ASSERT_TRUE(stream.WaitForFrames(stoppedAt + 2048));
  const auto left = stream.left();
  const float lowLevel = 3277.f * kStep, highLevel = 6554.f * kStep;
  EXPECT_GT(CountAt(left, 2 * lowLevel + highLevel), 0u);
  // One buffer may have been mixing while Stop was asked for; everything after it is source 2 alone.
  const size_t after = stoppedAt + 256;
  // Equality with the number of remaining frames means every one of them is at the high level,
  // with no gap and no leftover of source 1.
  EXPECT_EQ(CountAt(left, highLevel, after), left.size() - after);
  device->Stop(2);
  const size_t silentFrom = stream.frames() + 256;
  ASSERT_TRUE(stream.WaitForFrames(silentFrom + 1024));
  const auto rest = stream.left();
  EXPECT_EQ(CountAt(rest, 0.f, silentFrom), rest.size() - silentFrom);
}

TEST_F(SdlMixerAudioDeviceTest, AClipRingsOutAfterItsLastOwnerLetsGoAndIsThenReleased) {
  auto device = Open();
  ASSERT_TRUE(device);
  StreamRecorder stream;
  auto clip = Level("short-lived", {8192}, 4800);
  std::weak_ptr<const AudioClip> watch = clip;
  device->Play(std::move(clip), 1.f, 1);
  ASSERT_TRUE(stream.WaitForFrames(stream.frames() + 9600));
  EXPECT_EQ(CountAt(stream.left(), 0.25f), 4800u) << "the whole clip, though nobody else held it";
  EXPECT_EQ(device->cachedClips(), 1u);
  // The next play notices the note has ended and frees its converted copy with the clip.
  device->Play(Level("next", {100}, 48), 1.f, 1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(device->cachedClips(), 1u);
}

TEST_F(SdlMixerAudioDeviceTest, EmptyOrUnconvertibleClipsPlayNothing) {
  auto device = Open();
  ASSERT_TRUE(device);
  StreamRecorder stream;
  device->Play(nullptr, 1.f, 1);
  device->Play(Level("empty", {}, 0), 1.f, 1);
  Log::SetStderrEnabled(false);
  // Nine channels make this the clip that cannot be converted. It must leave neither a sound nor a
  // cache entry.
  device->Play(Level("odd", {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, 480, 48000), 1.f, 1);
  Log::SetStderrEnabled(true);
  ASSERT_TRUE(stream.WaitForFrames(stream.frames() + 2048));
  EXPECT_EQ(Peak(stream.left()), 0.f);
  EXPECT_EQ(device->cachedClips(), 0u);
}

TEST_F(SdlMixerAudioDeviceTest, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log::SetStderrEnabled(false);
  auto device = SdlMixerAudioDevice::OpenOrSilent(256);
  ASSERT_TRUE(device);
  // A null cast shows that a different IAudioDevice stands in for the mixer. Play and Stop must
  // still be callable on it and add no warning of their own.
  EXPECT_EQ(dynamic_cast<SdlMixerAudioDevice*>(device.get()), nullptr);
  device->Play(Level("tone", {8192}, 480), 1.f, 1);
  device->Stop(1);
  Log::SetStderrEnabled(true);
  std::lock_guard lock(logMutex_);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("no audio device"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find("silent"), std::string::npos) << warnings_[0];
}

TEST_F(SdlMixerAudioDeviceTest, ScheduledPlaysStartOnTheirOwnFrameOfTheStreamAndCancelledOnesNever) {
  auto device = Open(128);
  ASSERT_TRUE(device);
  StreamRecorder stream;
  ASSERT_TRUE(stream.WaitForFrames(512));
  const auto tone = Level("tone", {8192}, 48);
  device->Prepare(tone);
  // A tenth of a second ahead, at offsets that fall inside buffers, and one on a buffer's last frame.
  const SampleTime base = device->NextFrame() + 4800;
  // The 48-frame tones start at least 968 frames apart, so silence separates them and each gives
  // one onset.
  const std::vector<SampleTime> starts = {base + 37, base + 1005, base + 2000 + 127};
  for (SampleTime start : starts) device->PlayAt(tone, 1.f, 1, start, 0);
  // Group 9 is cancelled while its start is still in the future. The recording runs to base +
  // 4000, past base + 3000, so a play that escaped the cancel would appear as a fourth onset.
  device->PlayAt(tone, 1.f, 1, base + 3000, 9);
  device->CancelScheduled(9);
  const uint64_t first = stream.firstFrame();
  // WaitForFrames counts recorded frames, so the device frame is made relative to the first one
  // recorded. If recording began at 256 and base + 4000 were 10000, it would wait for 9744.
  ASSERT_TRUE(stream.WaitForFrames(static_cast<size_t>(base + 4000 - static_cast<SampleTime>(first))));
  const auto left = stream.left();
  std::vector<SampleTime> onsets;
  for (size_t i = 0; i < left.size(); ++i) {
    if (left[i] != 0.f && (i == 0 || left[i - 1] == 0.f)) onsets.push_back(static_cast<SampleTime>(first + i));
  }
  EXPECT_EQ(onsets, starts);
  EXPECT_EQ(CountAt(left, 0.25f), 3u * 48u);
  EXPECT_EQ(device->conversionsOnPlay(), 0) << "the clip was prepared";
}

// Headless frames and input, sound through the mixer.
class MixerBackend : public HeadlessBackend {
 public:
  explicit MixerBackend(std::unique_ptr<SdlMixerAudioDevice> device) : device_(std::move(device)) {}
  IAudioDevice& audio() override { return *device_; }

 private:
  std::unique_ptr<SdlMixerAudioDevice> device_;
};

TEST_F(SdlMixerAudioDeviceTest, ClipsAreConvertedAsTheyAreRegisteredSoPlaysConvertNothing) {
  auto owned = Open(128);
  ASSERT_TRUE(owned);
  // The device moves into the engine's backend below; this reference stays valid until the engine
  // is destroyed at the end of the inner block.
  SdlMixerAudioDevice& device = *owned;
  const fs::path folder = testing::MakeTempFolder("emberglen-mixer-resources");
  {
    EngineOptions options;
    options.platform.dataFolder = folder / "data";
    options.platform.cacheFolder = folder / "cache";
    Engine engine(std::make_unique<MixerBackend>(std::move(owned)), options);
    Resources::RegisterClip("registered_note", Level("registered_note", {8192}, 480));
    Resources::RegisterClip("resampled_note", Level("resampled_note", {8192}, 240, 24000));
    EXPECT_EQ(device.cachedClips(), 2u);
    for (int i = 0; i < 3; ++i) {
      device.Play(Resources::LoadClip("registered_note"), 1.f, 1);
      device.Play(Resources::LoadClip("resampled_note"), 1.f, 1);
    }
    // Six plays and no conversion: both clips, the 24000 Hz one included, were converted on
    // registration, and LoadClip leads back to those same copies.
    EXPECT_EQ(device.conversionsOnPlay(), 0);
    EXPECT_EQ(device.cachedClips(), 2u);
  }
  fs::remove_all(folder);
}

TEST_F(SdlMixerAudioDeviceTest, CaptureRecordsTheStreamAndWhenEachPlayWasAskedFor) {
  const fs::path folder = testing::MakeTempFolder("emberglen-capture");
  const fs::path wav = folder / "out.wav";
  {
    auto device = Open(256, wav);
    ASSERT_TRUE(device);
    StreamRecorder stream;
    ASSERT_TRUE(stream.WaitForFrames(2048));
    const auto note = Level("capture_note", {8192}, 480);
    device->PlayAt(note, 1.f, 7, device->NextFrame() + 1000, 3);
    device->PlayAt(note, 1.f, 7, device->NextFrame() + 20000, 4);
    device->CancelScheduled(4);
    ASSERT_TRUE(stream.WaitForFrames(stream.frames() + 4096));
    device->Stop(7);
  }
  std::ifstream in(wav, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto clip = DecodeWav(bytes, "capture");
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->sampleRate, 48000);
  ASSERT_EQ(clip->channels, 2);
  size_t onset = 0;
  while (onset * 2 < clip->samples.size() && clip->samples[onset * 2] == 0) ++onset;
  ASSERT_LT(onset * 2, clip->samples.size()) << "the note is in the recording";
  EXPECT_EQ(clip->samples[onset * 2], 8192);

  std::ifstream timeline(AudioCapture::TimelineFile(wav));
  int64_t playedAt = -1, onsetMixedAt = -1, start = -1;
  std::vector<int> groups, cancelled;
  // Running total of the frames in the mix lines so far. Each line must begin where the last one
  // ended: buffers of 256 give first values of 0, 256 and 512. At the end the total must match the
  // length of the WAV.
  uint64_t framesInMixLines = 0;
  for (std::string line; std::getline(timeline, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "play") {
      int frame = -1, source = 0, group = 0;
      int64_t at = -1, startFrame = -1;
      std::string name;
      fields >> at >> frame >> source >> group >> startFrame >> name;
      EXPECT_GE(frame, 0);
      EXPECT_EQ(source, 7);
      EXPECT_EQ(name, "capture_note");
      groups.push_back(group);
      if (group == 3) playedAt = at, start = startFrame;
    } else if (kind == "cancel") {
      int64_t at = -1;
      int group = 0;
      fields >> at >> group;
      cancelled.push_back(group);
    } else if (kind == "mix") {
      uint64_t first = 0, frames = 0;
      int64_t at = 0;
      fields >> first >> frames >> at;
      EXPECT_EQ(first, framesInMixLines) << "every buffer is listed, in order";
      if (onset >= first && onset < first + frames) onsetMixedAt = at;
      framesInMixLines += frames;
    }
  }
  EXPECT_EQ(framesInMixLines * 2, clip->samples.size());
  EXPECT_EQ(groups, (std::vector<int>{3, 4}));
  EXPECT_EQ(cancelled, std::vector<int>{4});
  // The onset is an index into the file while start is a device frame, so they agree only if the
  // recording begins at the device's frame 0.
  EXPECT_EQ(static_cast<int64_t>(onset), start) << "the note starts on the frame it was given";
  ASSERT_GE(playedAt, 0);
  ASSERT_GE(onsetMixedAt, 0);
  // The buffer holding the note left the mixer after the play, about 1000 frames later.
  EXPECT_GE(onsetMixedAt, playedAt);
  EXPECT_LT(onsetMixedAt - playedAt, 60000);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
