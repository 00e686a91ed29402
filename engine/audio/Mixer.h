#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

// A clip as the mixer reads it: 16-bit frames at the output rate, mono or stereo. Made and freed on
// the main thread; the audio thread only reads it and keeps `voices`, the count of its plays still
// queued, scheduled or sounding, so the main thread knows when nothing reads it any more.
struct MixerClip {
  std::shared_ptr<const AudioClip> source;
  std::vector<int16_t> resampled;  // empty when the source is at the output rate already
  std::span<const int16_t> samples;
  int channels = 1;
  std::atomic<int> voices{0};

  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Sums voices into interleaved stereo float, each starting on its own frame of the sample clock,
// also inside a buffer. A voice group keeps its spacing: when a play of a group arrives after its
// frame went by, the group's later plays start later by as much. A play due in the buffer that takes
// it starts there and then, so a cancellation posted after it cannot take it back. The main thread posts plays, cancellations and stops; the output's thread
// calls Mix once per buffer. The audio side never allocates, locks or waits: commands cross in a
// fixed ring and voices live in fixed tables.
class Mixer {
 public:
  static constexpr int kChannels = 2;
  // Sounding at once; a new voice beyond them takes the place of the one that has sounded longest.
  static constexpr int kVoices = 64;
  // Waiting for their frame.
  static constexpr int kScheduled = 256;
  // Up to this level the output is the plain sum; above it the limiter bends it towards full scale.
  static constexpr float kLimiterKnee = 0.75f;
  // Groups whose timing (the lateness of their first play to start) is remembered for their later
  // plays; a chord's notes all arrive within a few buffers of each other.
  static constexpr int kLateGroups = 16;

  // Main thread. What finds the ring full is dropped and counted.
  void Play(MixerClip& clip, float volume, int sourceId, SampleTime start, int group);
  void CancelScheduled(int group);
  void Stop(int sourceId);
  // Any thread: the first frame not yet begun. It moves on as each buffer begins, before the buffer
  // takes what was posted, so a play posted for it is never late.
  SampleTime NextFrame() const { return next_.load(std::memory_order_acquire); }
  // Any thread: commands lost because the ring or the table of scheduled plays was full.
  uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

  // Audio thread: the next `frames` frames.
  void Mix(float* out, int frames);

  // Identity up to the knee, then a tanh-like curve of slope 1 at the knee that stays under full scale.
  static float SoftLimit(float sample);

 private:
  struct Command {
    enum class Kind : uint8_t { Play, Cancel, Stop };
    Kind kind = Kind::Play;
    MixerClip* clip = nullptr;
    float gain = 0.f;
    int sourceId = 0;
    int group = 0;
    SampleTime start = 0;
  };
  struct Voice {
    MixerClip* clip = nullptr;  // none: the slot is free
    size_t position = 0;        // frames of the clip already mixed
    float gain = 0.f;           // volume over 16-bit full scale
    int sourceId = 0;
    int group = 0;
    SampleTime start = 0;
  };

  void Post(const Command& command);
  void Apply(const Command& command);
  void Schedule(const Command& command, SampleTime first, SampleTime end);
  void StartDue(SampleTime first, SampleTime end);
  // Starts the entry in the buffer [first, end) it is due in; a late one of a group delays the rest
  // of its group.
  void Start(Voice entry, SampleTime first);
  SampleTime LatenessOf(int group) const;
  Voice& FreeVoice();
  // Mixes the voice into out[offset..frames); false once it has ended.
  static bool MixVoice(Voice& voice, float* out, int offset, int frames);
  static void Release(Voice& voice);

  SpscQueue<Command, 1024> commands_;
  std::atomic<SampleTime> next_{0};
  std::atomic<uint64_t> dropped_{0};
  // Audio thread only.
  SampleTime mixed_ = 0;
  std::array<Voice, kScheduled> scheduled_{};
  int scheduledCount_ = 0;
  std::array<Voice, kVoices> voices_{};
  std::array<int, kVoices> startOffsets_{};  // where each voice begins inside the buffer being mixed
  struct LateGroup {
    int group = 0;
    SampleTime frames = 0;
  };
  const LateGroup* FindGroup(int group) const;
  std::array<LateGroup, kLateGroups> lateGroups_{};
  int nextLateGroup_ = 0;
};

}  // namespace engine
