/*
 * Handles the words after "chart". RunChartCommand passes "build" and "lint" on to their own
 * commands and serves "inspect" here: it reads the options, has SongParser load the chart, and
 * gives the song and a seed to Describe, which writes the JSON. The random generator is seeded
 * before the columns are picked, so the same chart and seed give the same output.
 */
#include "app/ChartCommand.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "app/chart/ChartBuildCommand.h"
#include "app/chart/ChartLintCommand.h"
#include "engine/core/Random.h"
#include "song/SongParser.h"

namespace emberglen::app {
namespace {

constexpr const char* kUsage =
    "usage: emberglen chart inspect FILE [--seed N]\n"
    "       emberglen chart build SOURCE -o FILE\n"
    "       emberglen chart lint FILE...";
constexpr const char* kInspectUsage = "usage: emberglen chart inspect FILE [--seed N]";
constexpr int kBoardColumns = 4;

// The float's shortest text read back as a double, so 0.1f prints as 0.1 rather than 0.10000000149.
double Printable(float value) {
  // The shortest text of a float needs far fewer than 32 characters, so the buffer has room for
  // any value.
  char buffer[32];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = 0.0;
  std::from_chars(buffer, printed.ptr, result);
  return result;
}

// Takes the text only if every character belongs to the number. An empty text, "12x", "-1" and a
// number too large for 64 bits all give no seed.
std::optional<uint64_t> ParseSeed(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

using Json = nlohmann::ordered_json;

// Pretty at the top, one line per mode and per chord, so that long charts stay readable.
void Describe(const Song& song, uint64_t seed, std::ostream& out) {
  // Seeding has to come before GetTilePosList, which draws the columns; the other way round, the
  // printed seed would not reproduce them.
  engine::Random::InitState(seed);
  const std::vector<int> columns = SongParser::GetTilePosList(song.chordList, kBoardColumns);
  out << "{\n  \"name\": " << Json(song.name).dump() << ",\n  \"seed\": " << seed
      << ",\n  \"totalLine\": " << kBoardColumns << ",\n  \"modeList\": [";
  // The first entry follows a bare line break and later ones a comma as well, so no comma trails
  // the last. The same variable is reset for the chord list.
  const char* separator = "\n    ";
  for (const auto& [type, mode] : song.modeList) {
    const Json line = {{"type", ToString(mode.type)},
                       {"bpm", mode.bpm},
                       {"ppq", mode.ppq},
                       {"line", mode.line},
                       {"songPlayCount", mode.songPlayCount}};
    out << separator << line.dump();
    separator = ",\n    ";
  }
  out << "\n  ],\n  \"tierUpgradeRowList\": " << Json(song.tierUpgradeRowList).dump() << ",\n  \"chordList\": [";
  separator = "\n    ";
  for (size_t k = 0; k < song.chordList.size(); ++k) {
    const Chord& chord = song.chordList[k];
    Json notes = Json::array();
    for (const Note& note : chord.noteList) notes.push_back({{"key", note.key}, {"delay", Printable(note.delay)}});
    const Json line = {{"tileGenerateType", ToString(chord.tileGenerateType)},
                       {"startTime", Printable(chord.startTime)},
                       {"startRow", chord.startRow},
                       {"length", chord.length},
                       {"column", columns[k]},
                       {"noteList", std::move(notes)}};
    out << separator << line.dump();
    separator = ",\n    ";
  }
  // With no chords the bracket closes on the line where it opened, giving "chordList": [].
  out << (song.chordList.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace

int RunChartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string verb = args.empty() ? "" : args[0];
  // The guard keeps the start of the range inside the vector when there are no words at all.
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (verb == "build") return RunChartBuild(rest, err);
  if (verb == "lint") return RunChartLint(rest, out, err);
  if (verb != "inspect") {
    err << kUsage << "\n";
    return 2;
  }
  if (args.size() < 2) {
    err << kInspectUsage << "\n";
    return 2;
  }
  const std::string& file = args[1];
  std::optional<uint64_t> seed;
  // Options start at index 2, after the verb and the file. When --seed is repeated, the last one
  // counts.
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--seed") {
      if (i + 1 == args.size()) {
        err << "chart inspect: --seed needs a value\n";
        return 2;
      }
      seed = ParseSeed(args[++i]);
      if (!seed) {
        err << "chart inspect: --seed needs a whole number, not '" << args[i] << "'\n";
        return 2;
      }
    } else {
      err << "chart inspect: unexpected '" << args[i] << "'; " << kInspectUsage << "\n";
      return 2;
    }
  }

  std::string error;
  const auto song = SongParser::ParseChartFile(file, &error);
  if (!song) {
    err << error << "\n";
    return 2;
  }
  // Testing the optional, not its value, keeps "--seed 0" apart from no seed.
  Describe(*song, seed ? *seed : std::random_device{}(), out);
  return 0;
}

}  // namespace emberglen::app
