/*
 * Advances a stored deadline one period per call; with period 10, deadline 100 and now 125, it
 * returns 125 rather than 110.
 */
#include "engine/core/FrameGrid.h"

namespace engine {

double FrameGrid::Next(double now, double period) {
  if (!anchored_) Anchor(now);
  deadline_ += period;
  if (now - deadline_ > period) deadline_ = now;
  return deadline_;
}

void FrameGrid::Anchor(double now) {
  deadline_ = now;
  anchored_ = true;
}

}  // namespace engine
