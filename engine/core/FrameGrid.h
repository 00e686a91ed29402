#pragma once

namespace engine {

// Frame deadlines on a fixed grid: each one is the previous plus the period, so the interval
// between frames does not drift with how late each wake-up happens to be. A loop that falls more
// than a period behind starts a fresh grid from where it is rather than hurrying to catch up.
class FrameGrid {
 public:
  // The moment the next frame should start, the frame before having started on the grid.
  double Next(double now, double period);
  // Starts the grid again at `now` (after a rest, or a present that set the beat).
  void Anchor(double now);
  void Reset() { anchored_ = false; }
  bool anchored() const { return anchored_; }

 private:
  double deadline_ = 0.0;
  bool anchored_ = false;
};

}  // namespace engine
