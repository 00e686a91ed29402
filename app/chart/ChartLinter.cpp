/*
 * Finds what is wrong in a chart's text and sorts it into faults that stop the game loading or
 * playing it and faults it would load with. Lint reads the JSON under the parser's own limits, and
 * a Walk then goes through the header, the last track's notes and the marker count, collecting
 * problems as it goes. The notes are checked in entry order, because what a note or marker means
 * depends on the entries around it. Last, the real parser and the playability check run on the
 * same text, and the problems are sorted by entry.
 */
#include "app/chart/ChartLinter.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/audio/SampleRenderer.h"
#include "engine/core/Log.h"
#include "engine/resources/GuardedJson.h"
#include "song/ChartPlayability.h"
#include "song/SongParser.h"

namespace emberglen::app {
namespace {

using nlohmann::json;

constexpr size_t kMarkersNeeded = 3;  // one per star of a play-through
constexpr int kRowOffset = 3;         // rows 0 to 2 hold the start tiles

// A JSON number, or a string holding one, as the parser reads chart numbers.
std::optional<float> Number(const json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end()) return std::nullopt;
  if (it->is_number()) {
    const auto value = static_cast<float>(it->get<double>());
    if (std::isfinite(value)) return value;
    return std::nullopt;
  }
  if (!it->is_string()) return std::nullopt;
  const std::string& text = it->get_ref<const std::string&>();
  float value = 0.f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole string has to be one finite number: "1.5" passes, while "1.5s", " 1.5" and "inf" do
  // not.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Gives the shortest text that reads back as the same float, so 0.1f prints as 0.1 and not as a
// long row of digits.
std::string Text(float value) {
  char buffer[32];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, printed.ptr);
}

// Text from the file, escaped (it may be any bytes) and cut.
std::string Quoted(std::string_view text) { return "\"" + engine::Log::Quote(text, 60) + "\""; }

// The kinds of name an entry may have. A name that ends in 0 without being a tile key, such as
// "G0", fits none of them, and Entry refuses it.
bool IsTileKey(std::string_view name) { return name == "E0" || name == "C0" || name == "D0" || name == "F0"; }
bool IsMarker(std::string_view name) { return name.ends_with("-1"); }
bool IsNoteName(std::string_view name) { return !IsMarker(name) && !name.ends_with("0"); }

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> WholeNumber(std::string_view text) {
  // The number reader alone would accept a minus sign, so the digit check comes first. "480" gives
  // 480; "-5", "12 " and an empty text give nothing, and so does a number too large for an int.
  if (!IsDigits(text)) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One pass over one chart. Entries carries state from entry to entry: the open tile, the last
// placed row and the markers still waiting for a tile key. Markers reads the count that Entries
// builds up, so it has to be called after it.
class Walk {
 public:
  std::vector<LintProblem> problems;

  void Header(const json& chart) {
    const auto header = chart.find("header");
    if (header == chart.end() || !header->is_object()) {
      Refuse(std::nullopt, "no \"header\" object");
      return;
    }
    // A missing name is accepted; only one of another type is refused.
    if (const auto name = header->find("name"); name != header->end() && !name->is_string()) {
      Refuse(std::nullopt, "\"name\" of the header is not text");
    }
    Tempo(*header, "slow");
    Tempo(*header, "fast");
  }

  // The entries the parser walks, or nothing when there are none.
  const json* Notes(const json& chart) {
    const auto tracks = chart.find("tracks");
    // Missing tracks, an empty track list and missing notes are no problem in themselves and
    // return null. The marker count and the parser still run afterwards. Only a value of the wrong
    // type is refused here.
    if (tracks == chart.end()) return nullptr;
    if (!tracks->is_array()) {
      Refuse(std::nullopt, "\"tracks\" is not an array");
      return nullptr;
    }
    if (tracks->empty()) return nullptr;
    if (tracks->size() > 1) {
      Report(std::nullopt, std::to_string(tracks->size()) + " tracks: only the last one is read");
    }
    const json& last = tracks->back();
    if (!last.is_object()) {
      Refuse(std::nullopt, "the last track is not an object");
      return nullptr;
    }
    const auto notes = last.find("notes");
    if (notes == last.end()) return nullptr;
    if (!notes->is_array()) {
      Refuse(std::nullopt, "\"notes\" of the last track is not an array");
      return nullptr;
    }
    return &*notes;
  }

  void Entries(const json& notes) {
    for (size_t i = 0; i < notes.size(); ++i) Entry(i, notes[i]);
    for (const size_t marker : waitingMarkers_) {
      Report(marker, "marker is followed by no tile key: the tier never rises there");
    }
  }

  void Markers() {
    if (markers_ < kMarkersNeeded) {
      Report(std::nullopt, std::to_string(markers_) + (markers_ == 1 ? " marker" : " markers") +
                               ": the classic run raises its tier at three, one per star");
    }
  }

 private:
  // The tile key the following note names belong to.
  struct OpenTile {
    size_t entry = 0;
    // Time and duration stay empty when the tile key's own value was unusable, which turns off the
    // span check for its notes.
    std::optional<float> time;
    std::optional<float> duration;
    std::optional<float> lastNoteTime;
    size_t lastNoteEntry = 0;
  };
  // The last tile key or marker with a row.
  struct Placed {
    size_t entry = 0;
    int row = 0;
  };

  // Report is for a fault the chart still loads with, Refuse for one that stops the loading. The
  // distinction matters beyond the wording, since the build command writes no chart that has a
  // refused problem.
  void Report(std::optional<size_t> entry, std::string text) { problems.push_back({entry, std::move(text)}); }
  void Refuse(std::optional<size_t> entry, const std::string& text) {
    problems.push_back({entry, text + ": the game cannot load the chart", true});
  }

  void Tempo(const json& header, const char* key) {
    const auto it = header.find(key);
    if (it == header.end() || !it->is_string()) {
      Refuse(std::nullopt,
             std::string("no text \"") + key + "\" (\"bpm,ppq\") in the header");
      return;
    }
    const std::string& text = it->get_ref<const std::string&>();
    const size_t comma = text.find(',');
    std::optional<int> bpm;
    std::optional<int> ppq;
    // Splits at the first comma, so "120,480" gives bpm 120 and ppq 480. In "120,480,1" the second
    // part is "480,1", which is no whole number, and the text is refused.
    if (comma != std::string::npos) {
      bpm = WholeNumber(std::string_view(text).substr(0, comma));
      ppq = WholeNumber(std::string_view(text).substr(comma + 1));
    }
    if (!bpm || !ppq || *bpm < 1) {
      Refuse(std::nullopt, std::string("\"") + key + "\" is " + Quoted(text) +
                               ", not \"bpm,ppq\": two whole numbers, bpm at least 1");
    }
  }

  void Entry(size_t i, const json& entry) {
    const json* name = nullptr;
    if (entry.is_object()) {
      if (const auto it = entry.find("name"); it != entry.end() && it->is_string()) name = &*it;
    }
    if (!name) {
      Refuse(i, "no text \"name\"");
      // A broken entry closes the open tile, so note names after it are not counted to the tile
      // before it.
      tile_.reset();
      return;
    }
    const std::string& key = name->get_ref<const std::string&>();
    if (IsMarker(key)) {
      Marker(i, entry, key);
    } else if (IsTileKey(key)) {
      TileKey(i, entry, key);
    } else if (IsNoteName(key)) {
      NoteName(i, entry, key);
    } else {
      Refuse(i, Quoted(key) + " is neither a tile key (E0, C0, D0, F0), a marker (ending in -1) nor a note name");
      tile_.reset();
    }
  }

  // Time and row of a tile key or marker; the rows must not fall back, since the board lays the
  // chords and checks the markers in entry order.
  std::optional<float> Place(size_t i, const json& entry, const std::string& what) {
    const std::optional<float> time = Number(entry, "time");
    if (!time) {
      Refuse(i, what + " has no number \"time\"");
      return std::nullopt;
    }
    const std::optional<int> rows = SongParser::RoundRows(*time);
    if (!rows) {
      Refuse(i, what + " has \"time\" " + Text(*time) + ", out of range");
      return std::nullopt;
    }
    // The start tiles take the first three rows, so a time that rounds to 4 rows lands on row 7,
    // and one that rounds to -1 lands on row 2 and is reported.
    const int row = *rows + kRowOffset;
    if (*rows < 0) {
      Report(i, what + " at time " + Text(*time) + " falls on row " + std::to_string(row) +
                    ", among the start tiles' rows 0 to 2");
    }
    // Equal rows are allowed, so a marker can share the row of the tile key after it.
    if (last_ && row < last_->row) {
      Report(i, what + " at row " + std::to_string(row) + " comes before row " + std::to_string(last_->row) +
                    " of entry " + std::to_string(last_->entry) + ": entries must ascend in time");
    }
    // Moves on even after a fall back, so one misplaced entry is not reported again and again:
    // rows 10, 6, 7 give a single report, for the 6.
    last_ = Placed{i, row};
    return time;
  }

  // Counts the marker even when its time is unusable, then leaves it waiting for a tile key. It
  // also closes the open tile, so a note name straight after a marker belongs to no tile.
  void Marker(size_t i, const json& entry, const std::string& key) {
    ++markers_;
    Place(i, entry, "marker " + Quoted(key));
    waitingMarkers_.push_back(i);
    tile_.reset();
  }

  void TileKey(size_t i, const json& entry, const std::string& key) {
    const std::string what = "tile key " + Quoted(key);
    // One tile key answers all the markers waiting before it, not just the nearest.
    waitingMarkers_.clear();
    // The tile is opened even when its time or duration turns out to be unusable. Its notes are
    // then still checked as belonging to it, instead of each being reported as following no tile
    // key.
    tile_ = OpenTile{i, Place(i, entry, what), std::nullopt, std::nullopt, 0};
    const std::optional<float> duration = Number(entry, "duration");
    if (!duration) {
      Refuse(i, what + " has no number \"duration\"");
      return;
    }
    const std::optional<int> length = SongParser::RoundRows(*duration);
    if (!length) {
      Refuse(i, what + " has \"duration\" " + Text(*duration) + ", out of range");
      return;
    }
    if (*length < 1) {
      Report(i, what + " has \"duration\" " + Text(*duration) + ", which rounds to " + std::to_string(*length) +
                    " rows: the tile has no height");
      return;
    }
    // Stored only once it is known to give at least one row; the early returns above leave it
    // empty.
    tile_->duration = duration;
    // The kind truncates the rows, the height rounds them: between the two a tile is drawn as a
    // short tile but takes the rows of a hold tile.
    if (static_cast<int>(*duration * 4.f) < 2 && *length >= 2) {
      // For example, a duration of 0.45 is 1.8 rows, which is cut to 1 for the kind but rounded to
      // 2 for the height.
      Report(i, what + " has \"duration\" " + Text(*duration) + ": a short tile by its kind, but " +
                    std::to_string(*length) + " rows high");
    }
  }

  void NoteName(size_t i, const json& entry, const std::string& key) {
    const std::string what = "note " + Quoted(key);
    // An unknown note name does not end the checks, so the same note can also be reported for its
    // time.
    if (!engine::SampleRenderer::MidiNote(key)) {
      Report(i, what +
                    " has no instrument sample: note names are a letter A-G, an optional '#' and an octave "
                    "(MIDI 0 to 127)");
    }
    if (!tile_) {
      Report(i, what + " follows no tile key: the walk skips it and it never sounds");
      return;
    }
    const std::optional<float> time = Number(entry, "time");
    if (!time) {
      Refuse(i, what + " has no number \"time\"");
      return;
    }
    if (tile_->time && tile_->duration) {
      const float delay = *time - *tile_->time;
      // The span includes its start but not its end: for a tile at time 2 with duration 1, a note
      // at 2 fits and a note at 3 is reported.
      if (delay < 0.f || delay >= *tile_->duration) {
        Report(i, what + " at time " + Text(*time) + " lies outside its tile's span from " + Text(*tile_->time) +
                      " to " + Text(*tile_->time + *tile_->duration) + " (entry " + std::to_string(tile_->entry) + ")");
      }
    }
    // Notes at the same time pass, so the notes of a chord may stand in any order.
    if (tile_->lastNoteTime && *time < *tile_->lastNoteTime) {
      Report(i, what + " at time " + Text(*time) + " comes after a note at " + Text(*tile_->lastNoteTime) + " (entry " +
                    std::to_string(tile_->lastNoteEntry) + "): it sounds late, with that note");
    }
    tile_->lastNoteTime = time;
    tile_->lastNoteEntry = i;
  }

  // Empty while no tile is open: before the first tile key, after a marker and after an entry that
  // was refused by its name.
  std::optional<OpenTile> tile_;
  std::optional<Placed> last_;
  // Entry indexes of the markers met since the last tile key.
  std::vector<size_t> waitingMarkers_;
  size_t markers_ = 0;
};

}  // namespace

// Text that is not JSON, or not an object, returns at once with that single problem, since there
// is nothing to walk. Otherwise each stage adds to the same list, and an empty result means that
// neither the walk, the parser nor the playability check objected.
std::vector<LintProblem> ChartLinter::Lint(std::string_view chartText) {
  engine::JsonReading reading = engine::ReadJsonGuarded(chartText, SongParser::kJsonLimits);
  if (!reading.document) return {{std::nullopt, reading.problem, true}};
  const json& chart = *reading.document;
  if (!chart.is_object()) return {{std::nullopt, "the chart is not a JSON object", true}};
  Walk walk;
  walk.Header(chart);
  if (const json* notes = walk.Notes(chart)) walk.Entries(*notes);
  walk.Markers();
  // The walk names each problem where it lies; the parser and the board have the last word, so
  // whatever they refuse is reported even where the walk found nothing.
  std::string parseError;
  if (const auto song = SongParser::ParseSong(chartText, "", &parseError)) {
    if (const auto problem = ChartPlayability::Problem(*song)) {
      walk.problems.push_back({std::nullopt, *problem + ": the game cannot play the chart", true});
    }
  } else if (std::none_of(walk.problems.begin(), walk.problems.end(), [](const LintProblem& p) { return p.refused; })) {
    constexpr std::string_view kPrefix = "Chart : ";
    if (std::string_view(parseError).starts_with(kPrefix)) parseError.erase(0, kPrefix.size());
    walk.problems.push_back({std::nullopt, parseError, true});
  }
  // Puts problems of the whole chart first and the rest in entry order. Sorting is needed because
  // waiting markers are reported only after all entries have been walked; a stable sort keeps the
  // problems of one entry in the order they were found.
  std::stable_sort(walk.problems.begin(), walk.problems.end(), [](const LintProblem& a, const LintProblem& b) {
    if (!a.entry || !b.entry) return !a.entry && b.entry;
    return *a.entry < *b.entry;
  });
  // A member is not moved out by a plain return, so without the explicit move the list would be
  // copied.
  return std::move(walk.problems);
}

}  // namespace emberglen::app
