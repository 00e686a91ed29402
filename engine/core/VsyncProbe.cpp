#include "engine/core/VsyncProbe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// How tightly the presents must share one phase of the period (1: exactly). A loaded machine
// wakes a little late after some refreshes; a millisecond of jitter at 144 Hz still passes.
constexpr double kMinPhaseAgreement = 0.6;
// A present returning sooner than this after the one before did not wait for a refresh.
constexpr double kMinIntervalInPeriods = 0.75;

}  // namespace

void VsyncProbe::Presented(double at) {
  if (verdict_) return;
  if (interrupted_) {
    interrupted_ = false;
    moments_.clear();
    intervals_.clear();
  }
  if (!moments_.empty()) intervals_.push_back(at - moments_.back());
  moments_.push_back(at);
  if (static_cast<int>(moments_.size()) >= kPresents) verdict_ = Judge();
}

bool VsyncProbe::Judge() const {
  if (period_ <= 0.0) return false;
  std::vector<double> sorted = intervals_;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  if (sorted[sorted.size() / 2] < kMinIntervalInPeriods * period_) return false;
  // The mean of the moments as points on the circle of one period: its length is 1 when every
  // present returned at the same phase and falls towards 0 as the phases spread.
  double x = 0.0, y = 0.0;
  for (double moment : moments_) {
    const double angle = 2.0 * std::numbers::pi * std::fmod(moment, period_) / period_;
    x += std::cos(angle);
    y += std::sin(angle);
  }
  const double agreement = std::hypot(x, y) / static_cast<double>(moments_.size());
  return agreement >= kMinPhaseAgreement;
}

}  // namespace engine
