#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace emberglen::testing {

// A chart of `chords` short tiles two rows apart (half a beat), with tier markers at the given chart
// times and the two tempo records as "bpm,ppq".
inline std::string MarkedChart(int chords, const std::vector<float>& markerTimes, const char* slow = "120,10",
                               const char* fast = "150,10") {
  nlohmann::json notes = nlohmann::json::array();
  size_t marker = 0;
  for (int i = 0; i < chords; ++i) {
    const float time = 0.5f * static_cast<float>(i);
    while (marker < markerTimes.size() && markerTimes[marker] <= time) {
      notes.push_back({{"name", "m-1"}, {"time", markerTimes[marker]}, {"duration", 0}});
      ++marker;
    }
    notes.push_back({{"name", "E0"}, {"time", time}, {"duration", 0.1}});
    notes.push_back({{"name", "C5"}, {"time", time}, {"duration", 0.1}});
  }
  return nlohmann::json{{"header", {{"name", "Test Song"}, {"slow", slow}, {"fast", fast}}},
                        {"tracks", {{{"notes", notes}}}}}
      .dump();
}

}  // namespace emberglen::testing
