/*
 * Pins down the text form of record times and the date arithmetic on them. Writing and parsing
 * must undo each other to the second, and the malformed texts listed here must read as kNever
 * instead of as a nearby date.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/RecordTime.h"

namespace emberglen {
namespace {

// The samples include the ends of the four-digit year range and a leap day, where a calendar check
// is most likely to slip.
TEST(RecordTime, TextRoundTripsToTheSecond) {
  for (const engine::LocalDateTime time : {engine::LocalDateTime{2026, 12, 23, 14, 5, 9},
                                           engine::LocalDateTime{1, 1, 1, 0, 0, 0},
                                           engine::LocalDateTime{2024, 2, 29, 23, 59, 59},
                                           engine::LocalDateTime{9999, 12, 31, 0, 0, 1}}) {
    const std::string text = RecordTime::ToText(time);
    EXPECT_EQ(RecordTime::Parse(text), time) << text;
  }
  EXPECT_EQ(RecordTime::ToText({2026, 1, 2, 3, 4, 5}), "2026-01-02 03:04:05");
}

class UnreadableTime : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableTime, ReadsAsNever) { EXPECT_EQ(RecordTime::Parse(GetParam()), RecordTime::kNever) << GetParam(); }

// Near misses matter here: a trailing space, a T as separator, hour 24, and 29 February in 2025,
// which is not a leap year.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableTime,
                         ::testing::Values("", "12/23/2026 2:05:09 PM", "2026-12-23", "2026-12-23 14:05:09 ",
                                           "2026-12-23T14:05:09", "2026-13-01 00:00:00", "2025-02-29 00:00:00",
                                           "2026-12-23 24:00:00", "2026-12-23 10:60:00", "2026-12-23 10:00:60",
                                           "0000-01-01 00:00:00", "2026-12--1 10:00:00", "abcd-ef-gh ij:kl:mn"));

TEST(RecordTime, DayOfYearAndSpans) {
  EXPECT_EQ(RecordTime::DayOfYear({2026, 1, 1, 0, 0, 0}), 1);
  EXPECT_EQ(RecordTime::DayOfYear({2026, 12, 31, 0, 0, 0}), 365);
  EXPECT_EQ(RecordTime::DayOfYear({2024, 12, 31, 0, 0, 0}), 366);
  // Thirty seconds on each side of New Year make 60; swapping the arguments flips the sign.
  EXPECT_EQ(RecordTime::SecondsBetween({2025, 12, 31, 23, 59, 30}, {2026, 1, 1, 0, 0, 30}), 60);
  EXPECT_EQ(RecordTime::SecondsBetween({2026, 1, 1, 0, 0, 30}, {2025, 12, 31, 23, 59, 30}), -60);
  // Leap days are left out, which makes this a lower bound. LL is needed because the product,
  // about 63.9 billion, does not fit in a 32-bit int.
  EXPECT_GT(RecordTime::SecondsBetween(RecordTime::kNever, {2026, 1, 1, 0, 0, 0}), 2025LL * 365 * 86400);
}

}  // namespace
}  // namespace emberglen
