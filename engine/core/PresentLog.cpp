/*
 * Collects the gaps between presents of consecutively numbered frames and reduces them on request
 * to count, mean, median and 99th percentile, sorting a copy so the recorded order is kept.
 */
#include "engine/core/PresentLog.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

void PresentLog::Presented(int frame, double at) {
  if (frame == lastFrame_ + 1) intervals_.push_back(at - lastAt_);
  lastFrame_ = frame;
  lastAt_ = at;
}

PresentLog::Summary PresentLog::Summarize() const {
  if (intervals_.empty()) return {};
  std::vector<double> sorted = intervals_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest interval at least 99 % of them do not exceed.
  const auto rank = [&](double fraction) {
    const size_t index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // Ranks count from 1: for 4 samples the median is ceil(2) = 2, so sorted[1], the lower middle
    // one.
    return sorted[std::clamp<size_t>(index, 1, sorted.size()) - 1];
  };
  const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
  return {sorted.size(), mean, rank(0.5), rank(0.99)};
}

}  // namespace engine
