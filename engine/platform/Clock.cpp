/*
 * Answers time queries from one process-wide optional: while it holds a value, that value is the
 * time, otherwise the system clock is read. Set and Advance fill it and UseSystemClock empties it,
 * with no lock around it.
 */
#include "engine/platform/Clock.h"

#include <ctime>
#include <optional>

namespace engine {
namespace {
std::optional<Clock::TimePoint>& Override() {
  static std::optional<Clock::TimePoint> value;
  return value;
}
}  // namespace

Clock::TimePoint Clock::Now() { return Override() ? *Override() : std::chrono::system_clock::now(); }

LocalDateTime Clock::ToLocal(TimePoint time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

Clock::TimePoint Clock::FromLocal(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // let the zone rules decide
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

void Clock::Set(TimePoint time) { Override() = time; }
// Now() is read before the assignment, so advancing an unset clock freezes it at the system time
// plus `by`.
void Clock::Advance(std::chrono::seconds by) { Override() = Now() + by; }
void Clock::UseSystemClock() { Override().reset(); }
bool Clock::isSet() { return Override().has_value(); }

}  // namespace engine
