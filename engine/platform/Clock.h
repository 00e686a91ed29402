#pragma once

#include <chrono>
#include <string>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// The wall clock and local date the game reads. Tests set it; otherwise it follows the system.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  static LocalDateTime LocalNow() { return ToLocal(Now()); }
  static LocalDateTime ToLocal(TimePoint time);
  static TimePoint FromLocal(const LocalDateTime& local);

  // Freezes the clock at `time` until Advance, another Set or UseSystemClock.
  static void Set(TimePoint time);
  static void SetLocal(const LocalDateTime& local) { Set(FromLocal(local)); }
  static void Advance(std::chrono::seconds by);
  static void UseSystemClock();
  static bool isSet();
};

}  // namespace engine
