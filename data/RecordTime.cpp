/*
 * Converts between LocalDateTime and the stored text, and does arithmetic on the result. Dates go
 * through the chrono calendar, which handles month lengths and leap years. No time zone is
 * applied, so differences are between clock readings, not elapsed time across a clock change.
 */
#include "data/RecordTime.h"

#include <chrono>
#include <cstdio>

namespace emberglen {
namespace {

std::chrono::sys_days Date(const engine::LocalDateTime& time) {
  return std::chrono::sys_days{std::chrono::year{time.year} / std::chrono::month{static_cast<unsigned>(time.month)} /
                               std::chrono::day{static_cast<unsigned>(time.day)}};
}

long long WallSeconds(const engine::LocalDateTime& time) {
  return static_cast<long long>(Date(time).time_since_epoch().count()) * 86400 + time.hour * 3600LL +
         time.minute * 60LL + time.second;
}

}  // namespace

// Zero padding gives 19 characters for years up to 9999, the exact length Parse demands.
std::string RecordTime::ToText(const engine::LocalDateTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  return text;
}

engine::LocalDateTime RecordTime::Parse(const std::string& text) {
  engine::LocalDateTime time;
  int consumed = 0;
  // `%n` stores how far the scan got and is not counted among the 6 fields. It catches short
  // fields followed by other characters: "2024-1-2 3:04:05xyz" is 19 long, but the scan stops at
  // 16.
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &time.year, &time.month,
                                       &time.day, &time.hour, &time.minute, &time.second, &consumed) != 6 ||
      consumed != 19) {
    return kNever;
  }
  const std::chrono::year_month_day date{std::chrono::year{time.year},
                                         std::chrono::month{static_cast<unsigned>(time.month)},
                                         std::chrono::day{static_cast<unsigned>(time.day)}};
  // The year needs its own test because chrono accepts year 0; `ok()` rejects dates such as
  // 2023-02-29.
  if (time.year < 1 || !date.ok() || time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 ||
      time.second < 0 || time.second > 59) {
    return kNever;
  }
  return time;
}

// 1 March 2024 lies 60 days after 1 January, so the result is 61.
int RecordTime::DayOfYear(const engine::LocalDateTime& time) {
  const engine::LocalDateTime firstOfYear{time.year, 1, 1, 0, 0, 0};
  return static_cast<int>((Date(time) - Date(firstOfYear)).count()) + 1;
}

long long RecordTime::SecondsBetween(const engine::LocalDateTime& from, const engine::LocalDateTime& to) {
  return WallSeconds(to) - WallSeconds(from);
}

}  // namespace emberglen
