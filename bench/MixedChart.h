#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace emberglen::bench {

// A chart for the run benchmarks: short tiles with holds, pairs and wide tiles mixed in, the same
// tempo and tier step in both records, and tier markers on the chords `marked` picks. `variant`
// shifts the mix, so several songs of one benchmark differ.
struct MixedChart {
  std::string name;
  int bpm = 200;
  int chords = 2000;
  int variant = 0;
  int ppq = 0;  // BPM added at each tier step
  std::function<bool(int chord)> marked;

  // Writes it as `name`.json into `folder` and returns the file.
  std::filesystem::path Write(const std::filesystem::path& folder) const;
};

}  // namespace emberglen::bench
