/*
 * Feeds UnderrunWatch invented request times and checks which gaps it counts as underruns and when
 * it turns them into a log line. There is no device and no real clock: the tests move a time point
 * forward by multiples of the buffer period and pass it to OnBuffer, and TakeReport is given its
 * time the same way, so waits of seconds cost nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/UnderrunWatch.h"

namespace engine {
namespace {

using std::chrono::microseconds;
using Clock = UnderrunWatch::Clock;

constexpr int kRate = 48000;
constexpr int kFrames = 128;
constexpr double kPeriodUs = 1e6 * kFrames / kRate;  // 2666.7 us

struct PaceCase {
  const char* name;
  std::vector<double> gaps;  // between buffer requests, in periods
  uint64_t underruns;
  friend void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }
};

class UnderrunPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(UnderrunPace, CountsOnlyTheGapsTheOutputCouldNotBridge) {
  UnderrunWatch watch(kRate);
  Clock::time_point now{};
  // The first request has no gap before it; it only gives the next one something to be measured
  // from.
  watch.OnBuffer(now, kFrames);
  for (double gap : GetParam().gaps) {
    now += microseconds(static_cast<int64_t>(gap * kPeriodUs));
    watch.OnBuffer(now, kFrames);
  }
  EXPECT_EQ(watch.underruns(), GetParam().underruns);
}

// Repeats the pattern, then appends the tail once: Repeat({1.0}, 100, {1.5}) is a hundred punctual
// gaps and one late one.
std::vector<double> Repeat(std::vector<double> pattern, int times, std::vector<double> then = {}) {
  std::vector<double> gaps;
  for (int i = 0; i < times; ++i) gaps.insert(gaps.end(), pattern.begin(), pattern.end());
  gaps.insert(gaps.end(), then.begin(), then.end());
  return gaps;
}

// In AskingEarlyThenOneLongStall the hundred early requests run 25 periods ahead. If all of that
// counted as a reserve, the stall of 3.5 periods would go unnoticed, yet it must count.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnderrunPace,
    ::testing::Values(PaceCase{"OnTime", Repeat({1.0}, 1000), 0},
                      PaceCase{"WakeUpJitter", Repeat({1.2, 0.8, 1.15, 0.85}, 250), 0},
                      // SDL's dummy driver sleeps 2 ms for a 2.67 ms buffer.
                      PaceCase{"AskingEarly", Repeat({0.75}, 1000), 0},
                      PaceCase{"AskingEarlyThenOneLongStall", Repeat({0.75}, 100, {3.5}), 1},
                      PaceCase{"OnTimeThenOneLateBuffer", Repeat({1.0}, 100, {1.5}), 1},
                      PaceCase{"ThreeStalls", Repeat({1.0, 1.0, 2.0}, 3), 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnderrunReport, OneLinePerBurstOnceASecondPassesWithoutAnother) {
  UnderrunWatch watch(kRate);
  Clock::time_point now{};
  const auto buffers = [&](std::vector<double> gaps) {
    for (double gap : gaps) {
      now += microseconds(static_cast<int64_t>(gap * kPeriodUs));
      watch.OnBuffer(now, kFrames);
    }
  };
  // The leading 1.0 only places the first request; each 2.0 is then one underrun, the last of them
  // exactly at now.
  buffers({1.0, 2.0, 1.0, 2.0, 1.0, 2.0});
  ASSERT_EQ(watch.underruns(), 3u);
  EXPECT_FALSE(watch.TakeReport(now, false)) << "the burst may go on";
  EXPECT_FALSE(watch.TakeReport(now + std::chrono::milliseconds(900), false));
  const auto line = watch.TakeReport(now + std::chrono::milliseconds(1000), false);
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, "audio: the output ran dry 3 times in a burst (128-frame buffer)");
  EXPECT_FALSE(watch.TakeReport(now + std::chrono::seconds(5), false)) << "reported once";

  // Ten quiet seconds: the output had nothing to play, once.
  now += std::chrono::seconds(10);
  buffers({1.0});
  // Passing true asks for the line at once, without the quiet second the burst above had to wait
  // for. The long gap counts as one underrun, whatever its length.
  const auto closing = watch.TakeReport(now, true);
  ASSERT_TRUE(closing) << "a burst still open when the device closes";
  EXPECT_EQ(*closing, "audio: the output ran dry 1 time in a burst (128-frame buffer)");
}

}  // namespace
}  // namespace engine
