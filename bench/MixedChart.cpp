/*
 * Writes the chart as JSON text by hand, walking the chords with a running time so that each
 * starts where the previous one ends.
 */
#include "bench/MixedChart.h"

#include <fstream>

namespace emberglen::bench {

std::filesystem::path MixedChart::Write(const std::filesystem::path& folder) const {
  const auto file = folder / (name + ".json");
  std::ofstream out(file);
  out << R"({"header": {"name": ")" << name << R"(", "slow": ")" << bpm << ',' << ppq << R"(", "fast": ")" << bpm
      << ',' << ppq << R"("}, "tracks": [{"notes": [)";
  const char* pitches[] = {"C5", "D5", "E5", "G5", "A4", "F5", "B4"};
  float time = 0.f;
  for (int i = 0; i < chords; ++i) {
    const int k = i + variant;
    // With variant 0, chord 5 gets D0, chord 9 F0 and chord 4 the longer 0.5; at 213 both key
    // tests hold and D0 wins.
    const char* key = k % 13 == 5 ? "D0" : k % 17 == 9 ? "F0" : "E0";
    const float duration = k % 9 == 4 ? 0.5f : 0.25f;
    out << (i ? "," : "") << R"({"name": ")" << key << R"(", "time": )" << time << R"(, "duration": )" << duration
        << "}";
    out << R"(,{"name": ")" << pitches[k % 7] << R"(", "time": )" << time << R"(, "duration": )" << duration << "}";
    // A marker shares its chord's time and does not advance it.
    if (marked && marked(i)) out << R"(,{"name": "C-1", "time": )" << time << R"(, "duration": 0.25})";
    time += duration;
  }
  out << "]}]}";
  return file;
}

}  // namespace emberglen::bench
