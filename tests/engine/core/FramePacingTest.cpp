#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/FrameGrid.h"
#include "engine/core/PresentLog.h"
#include "engine/core/VsyncProbe.h"

namespace engine {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FrameGrid, DeadlinesKeepToTheGridHoweverLateEachWakeUpIs) {
  FrameGrid grid;
  double deadline = grid.Next(0.0, kPeriod);
  EXPECT_DOUBLE_EQ(deadline, kPeriod);
  // Each frame wakes a little late and works a while; the next deadline is still on the grid.
  for (int frame = 2; frame <= 600; ++frame) {
    const double wokeLate = 0.0004 + 0.0003 * (frame % 3);
    deadline = grid.Next(deadline + wokeLate + 0.005, kPeriod);
    ASSERT_NEAR(deadline, frame * kPeriod, 1e-9) << "frame " << frame;
  }
}

TEST(FrameGrid, ALateFrameCatchesUpWithinAPeriodAndResyncsBeyondIt) {
  FrameGrid grid;
  grid.Anchor(1.0);
  // Late by less than a period: the next deadline stays on the grid (already passed: no wait).
  EXPECT_DOUBLE_EQ(grid.Next(1.0 + 1.5 * kPeriod, kPeriod), 1.0 + kPeriod);
  EXPECT_DOUBLE_EQ(grid.Next(1.0 + 1.9 * kPeriod, kPeriod), 1.0 + 2 * kPeriod);
  // A stall of several periods: the grid starts again where the loop is, no burst of frames.
  const double stalled = 1.0 + 10 * kPeriod;
  EXPECT_DOUBLE_EQ(grid.Next(stalled, kPeriod), stalled);
  EXPECT_DOUBLE_EQ(grid.Next(stalled + 0.002, kPeriod), stalled + kPeriod);
}

TEST(FrameGrid, ResetStartsFromTheNextFrame) {
  FrameGrid grid;
  grid.Next(0.0, kPeriod);
  grid.Reset();
  EXPECT_DOUBLE_EQ(grid.Next(5.0, kPeriod), 5.0 + kPeriod);
}

// Present moments of `count` frames: each frame's work takes `work`, then the present returns at
// the next refresh when it waits for vsync, at once when it does not; `jitter` is how late the
// loop comes back, cycling over a few values as a loaded machine does.
std::vector<double> Presents(int count, double work, bool vsync, double jitter) {
  std::vector<double> moments;
  double now = 0.123;
  for (int i = 0; i < count; ++i) {
    now += work;
    if (vsync) now = std::ceil(now / kPeriod) * kPeriod;
    now += jitter * ((i * 7) % 5) / 4.0;
    moments.push_back(now);
  }
  return moments;
}

struct ProbeCase {
  const char* what;
  double work;
  bool vsync;
  double jitter;
  bool honoured;
};

class VsyncProbeJudges : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(VsyncProbeJudges, FromThePresentMoments) {
  const ProbeCase& c = GetParam();
  VsyncProbe probe(kPeriod);
  const std::vector<double> moments = Presents(VsyncProbe::kPresents, c.work, c.vsync, c.jitter);
  for (size_t i = 0; i + 1 < moments.size(); ++i) {
    probe.Presented(moments[i]);
    EXPECT_FALSE(probe.honoured()) << "judged before enough presents";
  }
  probe.Presented(moments.back());
  ASSERT_TRUE(probe.honoured().has_value());
  EXPECT_EQ(*probe.honoured(), c.honoured) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Presents, VsyncProbeJudges,
    ::testing::Values(ProbeCase{"light frames, waiting for each refresh", 0.003, true, 0.0, true},
                      ProbeCase{"waiting, woken up to a millisecond late", 0.003, true, 0.001, true},
                      ProbeCase{"heavy frames that miss every other refresh", 0.025, true, 0.0003, true},
                      ProbeCase{"presents that return at once", 0.0005, false, 0.0, false},
                      ProbeCase{"software drawing that takes 1.3 periods", 0.0217, false, 0.0002, false},
                      ProbeCase{"drawing at 2.5 periods, not waiting", 0.0417, false, 0.0, false}));

TEST(VsyncProbe, AFrameWithoutAPresentStartsTheCountAgain) {
  VsyncProbe probe(kPeriod);
  const std::vector<double> moments = Presents(VsyncProbe::kPresents, 0.003, true, 0.0);
  for (size_t i = 0; i + 1 < moments.size(); ++i) probe.Presented(moments[i]);
  probe.Interrupt();
  probe.Presented(moments.back());
  EXPECT_FALSE(probe.honoured());
}

TEST(PresentLog, MedianAndP99OfConsecutiveFramesOnly) {
  PresentLog log;
  double at = 0.0;
  int frame = 1;
  // 198 intervals of 16 ms and four of 30 ms, then a rest of seven frames that drew nothing, then
  // one more of 16 ms.
  log.Presented(frame, at);
  for (int i = 0; i < 198; ++i) log.Presented(++frame, at += 0.016);
  for (int i = 0; i < 4; ++i) log.Presented(++frame, at += 0.030);
  frame += 7;
  log.Presented(frame, at += 5.0);
  log.Presented(++frame, at += 0.016);
  const PresentLog::Summary summary = log.Summarize();
  EXPECT_EQ(summary.intervals, 203u);
  EXPECT_NEAR(summary.medianSeconds, 0.016, 1e-9);
  EXPECT_NEAR(summary.meanSeconds, (199 * 0.016 + 4 * 0.030) / 203, 1e-9);
  // Four of 203 (2 %) are longer, so the 99th percentile is one of them.
  EXPECT_NEAR(summary.p99Seconds, 0.030, 1e-9);
  EXPECT_EQ(PresentLog{}.Summarize().intervals, 0u);
}

}  // namespace
}  // namespace engine
