#pragma once

#include <string>

namespace emberglen {

// One sounding note of a chord.
struct Note {
  // As written in the chart ("C5"); the suffix of the instrument sample's name.
  std::string key;
  // Chart seconds after the chord's startTime.
  float delay = 0.f;
};

}  // namespace emberglen
