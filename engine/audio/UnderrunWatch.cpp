/*
 * Estimates how much sound the output still holds, adding each buffer's duration and subtracting
 * the real time between requests. OnBuffer counts an underrun when the estimate falls too far
 * below zero, and TakeReport, on the reporter's thread, gathers new counts into one line per
 * burst.
 */
#include "engine/audio/UnderrunWatch.h"

#include <algorithm>

namespace engine {

void UnderrunWatch::OnBuffer(Clock::time_point now, int frames) {
  const double period = static_cast<double>(frames) / sampleRate_;
  if (started_) {
    queuedSeconds_ -= std::chrono::duration<double>(now - last_).count();
    // For 480 frames at 48000 Hz the period is 10 ms, so the estimate must drop below -2.5 ms to
    // count.
    if (queuedSeconds_ < -kToleranceBuffers * period) {
      lastUnderrunNs_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count(),
                            std::memory_order_relaxed);
      underruns_.fetch_add(1, std::memory_order_release);
    }
    // The shortfall is forgiven, so one gap is not counted again at the next buffer.
    queuedSeconds_ = std::max(queuedSeconds_, 0.0);
  }
  started_ = true;
  last_ = now;
  queuedSeconds_ = std::min(queuedSeconds_ + period, kQueuedBuffers * period);
  bufferFrames_.store(frames, std::memory_order_relaxed);
}

std::optional<std::string> UnderrunWatch::TakeReport(Clock::time_point now, bool closing) {
  const uint64_t count = underruns();
  if (count == reported_) return std::nullopt;
  const Clock::time_point last{std::chrono::nanoseconds(lastUnderrunNs_.load(std::memory_order_relaxed))};
  if (!closing && now - last < kBurstGap) return std::nullopt;
  const uint64_t burst = count - reported_;
  reported_ = count;
  return "audio: the output ran dry " + std::to_string(burst) + (burst == 1 ? " time" : " times") +
         " in a burst (" + std::to_string(bufferFrames_.load(std::memory_order_relaxed)) +
         "-frame buffer)";
}

}  // namespace engine
