/*
 * Keeps the minimum of the wake times asked for since the last Take, in one static value that
 * behaviours and the engine share.
 */
#include "engine/core/FrameRequests.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {
namespace {

std::optional<double>& Earliest() {
  static std::optional<double> earliest;
  return earliest;
}

}  // namespace

// Minus infinity wins the minimum, so no later WakeAt can postpone the frame.
void FrameRequests::KeepAwake() { WakeAt(-std::numeric_limits<double>::infinity()); }

void FrameRequests::WakeAt(double unscaledTime) {
  std::optional<double>& earliest = Earliest();
  earliest = earliest ? std::min(*earliest, unscaledTime) : unscaledTime;
}

std::optional<double> FrameRequests::Take() { return std::exchange(Earliest(), std::nullopt); }

void FrameRequests::Reset() { Earliest().reset(); }

}  // namespace engine
