#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Tells, from when each buffer is asked for, whether the output ran dry before it: the output plays
// what it was handed in real time, so a buffer asked for after the earlier ones could have lasted
// means a gap was heard. Outputs that ask early (SDL's dummy driver sleeps whole milliseconds)
// only fill their queue, taken to hold at most two buffers.
class UnderrunWatch {
 public:
  using Clock = std::chrono::steady_clock;

  explicit UnderrunWatch(int sampleRate) : sampleRate_(sampleRate) {}

  // Audio thread, as each buffer is asked for.
  void OnBuffer(Clock::time_point now, int frames);
  // Any thread.
  uint64_t underruns() const { return underruns_.load(std::memory_order_acquire); }

  // One reporter thread: the line to log for a burst of underruns, once a second has gone by
  // without another or, when `closing`, for the burst still open.
  std::optional<std::string> TakeReport(Clock::time_point now, bool closing);

 private:
  static constexpr double kQueuedBuffers = 2.0;
  // Wake-up jitter of the audio thread that the output absorbs.
  static constexpr double kToleranceBuffers = 0.25;
  static constexpr std::chrono::seconds kBurstGap{1};

  int sampleRate_;
  // Audio thread.
  bool started_ = false;
  Clock::time_point last_;
  double queuedSeconds_ = 0.0;
  // Written by the audio thread: the moment first, so a reporter that sees a new count sees it too.
  std::atomic<int64_t> lastUnderrunNs_{0};
  std::atomic<uint64_t> underruns_{0};
  std::atomic<int> bufferFrames_{0};
  // Reporter.
  uint64_t reported_ = 0;
};

}  // namespace engine
