#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The intervals between presents of consecutive frames, for the frame-pacing figures. A gap where
// a frame drew nothing or the loop rested is not an interval of the pace, so it is left out.
class PresentLog {
 public:
  struct Summary {
    size_t intervals = 0;
    double meanSeconds = 0.0;
    double medianSeconds = 0.0;
    double p99Seconds = 0.0;
  };

  // Records that frame `frame` presented at `at`.
  void Presented(int frame, double at);
  Summary Summarize() const;

 private:
  std::vector<double> intervals_;
  double lastAt_ = 0.0;
  int lastFrame_ = -2;
};

}  // namespace engine
