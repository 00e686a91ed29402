#pragma once

#include <string>

#include "engine/platform/Clock.h"

namespace emberglen {

// The text form of the record's time fields: local wall-clock time as "YYYY-MM-DD hh:mm:ss", the
// same on every device whatever its language, so a stored time always reads back to the second.
class RecordTime {
 public:
  // Year 1 stands for "never".
  static constexpr engine::LocalDateTime kNever{1, 1, 1, 0, 0, 0};

  static std::string ToText(const engine::LocalDateTime& time);
  // Empty or unreadable text (wrong form or an impossible date) reads as kNever.
  static engine::LocalDateTime Parse(const std::string& text);
  // 1 for 1 January.
  static int DayOfYear(const engine::LocalDateTime& time);
  // Wall-clock seconds from `from` to `to`; negative when `to` is earlier.
  static long long SecondsBetween(const engine::LocalDateTime& from, const engine::LocalDateTime& to);
};

}  // namespace emberglen
