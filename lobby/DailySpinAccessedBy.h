#pragma once

namespace emberglen {

// How the daily spin popup was opened; its name goes to analytics.
enum class DailySpinAccessedBy { AutoPopup = 0, IconInLobby = 1, FirstPopup = 2, ETC = 3 };

constexpr const char* ToString(DailySpinAccessedBy accessedBy) {
  switch (accessedBy) {
    case DailySpinAccessedBy::AutoPopup: return "AutoPopup";
    case DailySpinAccessedBy::IconInLobby: return "IconInLobby";
    case DailySpinAccessedBy::FirstPopup: return "FirstPopup";
    case DailySpinAccessedBy::ETC: break;
  }
  return "ETC";
}

}  // namespace emberglen
