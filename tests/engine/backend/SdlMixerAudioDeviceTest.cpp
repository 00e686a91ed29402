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
#include "engine/backend/sdl/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"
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
  AudioClip clip{std::move(name), static_cast<int>(perChannel.size()), rate, {}};
  for (int i = 0; i < frames; ++i) clip.samples.insert(clip.samples.end(), perChannel.begin(), perChannel.end());
  return std::make_shared<const AudioClip>(std::move(clip));
}

// Everything the mixer hands out, by channel.
class StreamRecorder {
 public:
  StreamRecorder() {
    id_ = AudioTap::Add([this](const MixedAudio& buffer) {
      std::lock_guard lock(mutex_);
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (frames() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
  }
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

 private:
  int id_ = 0;
  std::mutex mutex_;
  std::vector<float> left_, right_;
  std::vector<size_t> bufferSizes_;
};

// Frames from `from` on whose level is within `tolerance` (a step unless told) of `level`.
size_t CountAt(const std::vector<float>& samples, float level, size_t from = 0, float tolerance = 1.5f * kStep) {
  size_t n = 0;
  for (size_t i = from; i < samples.size(); ++i) n += std::fabs(samples[i] - level) <= tolerance;
  return n;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

class SdlMixerAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    oldDriver_ = old ? std::optional<std::string>(old) : std::nullopt;
    // The dummy driver runs the mixer on its own thread in real time, with or without hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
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

  std::unique_ptr<SdlMixerAudioDevice> Open(int bufferFrames = 256, fs::path capture = {}) {
    std::string error;
    auto device = SdlMixerAudioDevice::TryOpen(MixerOptions{bufferFrames, std::move(capture)}, &error);
    EXPECT_TRUE(device) << error;
    return device;
  }
  // Plays and then lets the mixer run on for `frames` more frames.
  void PlayAndMix(SdlMixerAudioDevice& device, StreamRecorder& stream, const std::vector<std::shared_ptr<const AudioClip>>& clips,
                  size_t frames, int sourceId = 1) {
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
    std::lock_guard lock(logMutex_);
    ASSERT_EQ(infos_.size(), 1u);
    EXPECT_NE(infos_[0].find("dummy at 48000 Hz, " + std::to_string(frames) + "-frame buffer"), std::string::npos)
        << infos_[0];
  }
  EXPECT_TRUE(warnings_.empty());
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
  ASSERT_LT(64.f * one, SdlMixerAudioDevice::kLimiterKnee);
  EXPECT_GT(CountAt(stream.left(), 64.f * one), 0u) << "all 64 at once; 63 would be " << 63.f * one;
  EXPECT_EQ(device->cachedClips(), 1u) << "one conversion per clip, however often it plays";
}

TEST_F(SdlMixerAudioDeviceTest, LoudChordsBendUnderFullScaleInsteadOfClipping) {
  auto device = Open();
  ASSERT_TRUE(device);
  StreamRecorder stream;
  PlayAndMix(*device, stream, std::vector(8, Level("loud", {29000}, 2400)), 4096);
  const auto left = stream.left();
  EXPECT_LT(Peak(left), 1.f);
  EXPECT_GT(Peak(left), 0.98f);
  PlayAndMix(*device, stream, {Level("half", {16384}, 2400)}, 4096);
  EXPECT_EQ(CountAt(stream.left(), 0.5f), 2400u) << "a single note below the knee passes untouched";
}

TEST_F(SdlMixerAudioDeviceTest, SoftLimitIsSmoothOddAndBounded) {
  const float knee = SdlMixerAudioDevice::kLimiterKnee;
  for (float x : {0.f, 0.1f, 0.5f, knee}) {
    EXPECT_FLOAT_EQ(SdlMixerAudioDevice::SoftLimit(x), x);
    EXPECT_FLOAT_EQ(SdlMixerAudioDevice::SoftLimit(-x), -x);
  }
  // Slope 1 on both sides of the knee: no kink to hear.
  const float h = 1e-3f;
  EXPECT_NEAR((SdlMixerAudioDevice::SoftLimit(knee + h) - SdlMixerAudioDevice::SoftLimit(knee)) / h, 1.f, 0.01f);
  float previous = knee;
  for (float x = knee + 0.05f; x < 64.f; x *= 1.3f) {
    const float y = SdlMixerAudioDevice::SoftLimit(x);
    EXPECT_GE(y, previous) << x;
    EXPECT_LT(y, 1.f) << x;
    EXPECT_FLOAT_EQ(SdlMixerAudioDevice::SoftLimit(-x), -y);
    previous = y;
  }
}

TEST_F(SdlMixerAudioDeviceTest, StopHaltsOnlyThatSourcesChannels) {
  auto device = Open();
  ASSERT_TRUE(device);
  StreamRecorder stream;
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
  EXPECT_EQ(dynamic_cast<SdlMixerAudioDevice*>(device.get()), nullptr);
  device->Play(Level("tone", {8192}, 480), 1.f, 1);
  device->Stop(1);
  Log::SetStderrEnabled(true);
  std::lock_guard lock(logMutex_);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("no audio device"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find("silent"), std::string::npos) << warnings_[0];
}

TEST_F(SdlMixerAudioDeviceTest, CaptureRecordsTheStreamAndWhenEachPlayWasAskedFor) {
  const fs::path folder = testing::MakeTempFolder("emberglen-capture");
  const fs::path wav = folder / "out.wav";
  {
    auto device = Open(256, wav);
    ASSERT_TRUE(device);
    StreamRecorder stream;
    ASSERT_TRUE(stream.WaitForFrames(2048));
    device->Play(Level("capture_note", {8192}, 480), 1.f, 7);
    ASSERT_TRUE(stream.WaitForFrames(stream.frames() + 2048));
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
  EXPECT_EQ(onset % 256, 0u) << "notes start where a buffer starts";

  std::ifstream timeline(AudioCapture::TimelineFile(wav));
  int64_t playedAt = -1, onsetMixedAt = -1;
  uint64_t framesInMixLines = 0;
  for (std::string line; std::getline(timeline, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "play") {
      int frame = -1, source = 0;
      std::string name;
      fields >> playedAt >> frame >> source >> name;
      EXPECT_GE(frame, 0);
      EXPECT_EQ(source, 7);
      EXPECT_EQ(name, "capture_note");
    } else if (kind == "mix") {
      uint64_t first = 0, frames = 0;
      int64_t at = 0;
      fields >> first >> frames >> at;
      EXPECT_EQ(first, framesInMixLines) << "every buffer is listed, in order";
      framesInMixLines += frames;
      if (first == onset) onsetMixedAt = at;
    }
  }
  EXPECT_EQ(framesInMixLines * 2, clip->samples.size());
  ASSERT_GE(playedAt, 0);
  ASSERT_GE(onsetMixedAt, 0);
  // The buffer holding the note left the mixer after the play, within about a period.
  EXPECT_GE(onsetMixedAt, playedAt);
  EXPECT_LT(onsetMixedAt - playedAt, 30000);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
