/*
 * Reads chart JSON into a Song and, as a separate step, draws a random board column for each
 * chord's tile. Both public parse calls end in ParseDocument, which takes the tempos from the
 * header and then the chords and markers from the last track. The parse steps give up by throwing
 * ParseFailure, which ParseSong turns into a null result and one message. Placement walks the
 * chords in order, and a list of empty columns and a list of standing tiles carry the board's
 * state from one chord to the next.
 */
#include "song/SongParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/GuardedJson.h"

namespace emberglen {

namespace {

using nlohmann::json;

// Raised by the parse steps; ParseSong turns it into the one message of a failed parse.
class ParseFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The index counts from zero, so the second element is reported as "entry 1".
std::string EntryLabel(size_t index) { return "entry " + std::to_string(index) + " of \"notes\""; }

// Chart numbers are read from their text: a JSON number, or a string holding one.
float ChartNumber(const json& entry, const char* key, size_t index) {
  const auto it = entry.find(key);
  if (it != entry.end()) {
    if (it->is_number()) return static_cast<float>(it->get<double>());
    if (it->is_string()) {
      const std::string& text = it->get_ref<const std::string&>();
      float value = 0.f;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole string must be used up, so "1.5s" is refused. from_chars also accepts "inf" and
      // "nan", which the last test keeps out.
      if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(value)) return value;
    }
  }
  throw ParseFailure(EntryLabel(index) + " has no number \"" + key + "\"");
}

int EntryRows(float chartSeconds, size_t index, const char* key) {
  if (const std::optional<int> rows = SongParser::RoundRows(chartSeconds)) return *rows;
  throw ParseFailure(EntryLabel(index) + " has \"" + key + "\" out of range");
}

// The view points into the JSON document and lasts only as long as that does, which is why
// SetTrackData copies a name before storing it in a Note.
std::string_view EntryName(const json& notes, size_t index) {
  const json& entry = notes[index];
  if (entry.is_object()) {
    const auto it = entry.find("name");
    if (it != entry.end() && it->is_string()) return it->get_ref<const std::string&>();
  }
  throw ParseFailure(EntryLabel(index) + " has no text \"name\"");
}

bool IsTileKey(std::string_view key) { return key == "E0" || key == "C0" || key == "D0" || key == "F0"; }

bool IsMarker(std::string_view key) { return key.ends_with("-1"); }

std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  // from_chars does not skip blanks, hence the trimming above: " 120 " gives 120, while "12a"
  // stops early and gives nothing.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "bpm,ppq". A tempo below 1 or a negative step would leave the board standing or running
// backwards, so such a record is as malformed as one that is not two integers.
std::pair<int, int> ParseTempo(const json& header, const char* key) {
  const auto it = header.find(key);
  if (it == header.end() || !it->is_string()) {
    throw ParseFailure(std::string("header has no text \"") + key + "\" (\"bpm,ppq\")");
  }
  const std::string& text = it->get_ref<const std::string&>();
  const size_t comma = text.find(',');
  std::optional<int> bpm;
  std::optional<int> ppq;
  // Exactly one comma is accepted. "120,480" gives 120 and 480; with "120,480,1" both values stay
  // unset and the check below throws.
  if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos) {
    bpm = ParseInt(std::string_view(text).substr(0, comma));
    ppq = ParseInt(std::string_view(text).substr(comma + 1));
  }
  if (!bpm || !ppq || *bpm < 1 || *ppq < 0) {
    throw ParseFailure(std::string("\"") + key + "\" is \"" + engine::Log::Quote(text, 40) +
                       "\", not \"bpm,ppq\" with bpm at least 1 and ppq at least 0");
  }
  return {*bpm, *ppq};
}

// None covers no column, so such a tile neither takes columns from the empty list nor gives any
// back.
int ColumnCount(TileGenerateType type) {
  switch (type) {
    case TileGenerateType::Normal:
    case TileGenerateType::Long:
      return 1;
    case TileGenerateType::Normal_Double:
    case TileGenerateType::Long_Double:
    case TileGenerateType::Normal_Big:
    case TileGenerateType::Long_Big:
      return 2;
    case TileGenerateType::None:
      break;
  }
  return 0;
}

// The second column a tile of that kind covers, from its first.
int SecondColumn(TileGenerateType type, int col) {
  return type == TileGenerateType::Normal_Double || type == TileGenerateType::Long_Double ? col + 2 : col + 1;
}

bool IsBig(TileGenerateType type) { return type == TileGenerateType::Normal_Big || type == TileGenerateType::Long_Big; }

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Takes out one copy at most, and does nothing when the value is absent, as when a fallback draw
// in GetPutTilePos chose a column that was already taken.
void RemoveFirst(std::vector<int>& list, int value) {
  if (const auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

// Into the caller's sink when it has one (it reports the failure itself), else the log.
void Report(std::string message, std::string* error) {
  if (error) {
    *error = std::move(message);
  } else {
    engine::Log::Warning(message);
  }
}

// The list must not be empty; GetPutTilePos checks that before each call.
int RandomElement(const std::vector<int>& list) {
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace

std::optional<int> SongParser::RoundRows(float chartSeconds) {
  const float product = chartSeconds * 4.f;
  // Written as a negated "within range" so that NaN, which fails every ordered comparison, is
  // refused too. The bound also keeps the cast to int below in range.
  if (!(std::fabs(product) <= kMaxChartRows)) return std::nullopt;
  const float lower = std::floor(product);
  const float fraction = product - lower;
  int rounded = static_cast<int>(lower);
  // 0.625 s is 2.5 rows and stays at the even 2; 0.875 s is 3.5 rows and goes up to 4. Since floor
  // rounds downwards, the fraction is never negative and negative times follow the same rule:
  // -0.125 s is -0.5, floored to -1, then raised to 0.
  if (fraction > 0.5f || (fraction == 0.5f && rounded % 2 != 0)) ++rounded;
  return rounded;
}

std::shared_ptr<const Song> SongParser::ParseSong(std::string_view songJson, std::string_view source,
                                                  std::string* error) {
  std::string problem;
  engine::JsonReading reading = engine::ReadJsonGuarded(songJson, kJsonLimits);
  if (!reading.document) {
    problem = reading.problem;
  } else {
    try {
      return ParseDocument(*reading.document);
    } catch (const ParseFailure& e) {
      // This handler has to come before the one for std::exception, its base class, or the exact
      // reason would be replaced by the general text.
      problem = e.what();
    } catch (const std::exception&) {
      problem = "a value of the wrong kind";
    }
  }
  Report("Chart " + engine::Log::Quote(source) + ": " + problem, error);
  return nullptr;
}

std::shared_ptr<const Song> SongParser::ParseChartFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  if (stream) text << stream.rdbuf();
  // Tests the file's stream and not `text`: inserting an empty file sets the fail bit on `text`
  // alone, so an empty file goes on to ParseSong as empty text.
  if (!stream) {
    Report("Chart " + file.string() + ": cannot be read", error);
    return nullptr;
  }
  return ParseSong(text.view(), file.string(), error);
}

std::shared_ptr<const Song> SongParser::ParseDocument(const nlohmann::json& document) {
  if (!document.is_object()) throw ParseFailure("the chart is not a JSON object");
  const auto header = document.find("header");
  if (header == document.end() || !header->is_object()) throw ParseFailure("no \"header\" object");
  auto song = std::make_shared<Song>();
  SetSongData(*song, *header);
  if (const auto tracks = document.find("tracks"); tracks != document.end()) {
    if (!tracks->is_array()) throw ParseFailure("\"tracks\" is not an array");
    if (!tracks->empty()) {
      // Only the last track is read; earlier ones are neither used nor checked. A chart without
      // tracks, or whose last track has no "notes", still gives a Song, with an empty chord list.
      const json& lastTrack = tracks->back();
      if (!lastTrack.is_object()) throw ParseFailure("the last track is not an object");
      if (const auto notes = lastTrack.find("notes"); notes != lastTrack.end()) {
        if (!notes->is_array()) throw ParseFailure("\"notes\" of the last track is not an array");
        SetTrackData(*song, *notes);
      }
    }
  }
  return song;
}

void SongParser::SetSongData(Song& song, const nlohmann::json& headerData) {
  if (const auto name = headerData.find("name"); name != headerData.end()) {
    if (!name->is_string()) throw ParseFailure("\"name\" of the header is not text");
    song.name = name->get<std::string>();
  }
  // Both tempos are read before either mode is added, and a missing or malformed one fails the
  // whole chart.
  const auto [slowBpm, slowPpq] = ParseTempo(headerData, "slow");
  const auto [fastBpm, fastPpq] = ParseTempo(headerData, "fast");
  song.modeList.emplace(ModeType::Star, GameMode(ModeType::Star, slowBpm, slowPpq, 4, 1));
  song.modeList.emplace(ModeType::Crown, GameMode(ModeType::Crown, fastBpm, fastPpq, 4, 2));
}

void SongParser::SetTrackData(Song& song, const nlohmann::json& trackData) {
  const size_t count = trackData.size();
  size_t tileKeys = 0;
  // This first pass sizes the chord list and also makes EntryName check every entry, so a nameless
  // entry fails the chart before any chord is built.
  for (size_t i = 0; i < count; ++i) tileKeys += IsTileKey(EntryName(trackData, i)) ? 1 : 0;
  song.chordList.reserve(tileKeys);

  size_t i = 0;
  while (i < count) {
    const std::string_view name = EntryName(trackData, i);
    const json& entry = trackData[i];
    if (IsMarker(name)) {
      // Markers get the same shift of 3 rows as chords below, so the two stay comparable: a marker
      // and a chord both at 2.0 s land on row 8 + 3 = 11.
      song.tierUpgradeRowList.push_back(EntryRows(ChartNumber(entry, "time", i), i, "time") + 3);
      ++i;
      continue;
    }
    if (!IsTileKey(name)) {
      // A note name with no tile key before it sounds nothing; a name ending in "0" that is not a tile
      // key is a typo or a format this parser does not know, and guessing would lay the wrong board.
      if (!IsNoteKey(name)) {
        throw ParseFailure(EntryLabel(i) + " \"" + engine::Log::Quote(name, 40) +
                           "\" is neither a tile key (E0, C0, D0, F0), a marker (ending in -1) nor a note name");
      }
      ++i;
      continue;
    }
    const float time = ChartNumber(entry, "time", i);
    const float duration = ChartNumber(entry, "duration", i);
    const int startRow = EntryRows(time, i, "time") + 3;
    // This range check must come before GetTileType, which casts the same duration times four to
    // int without a check of its own.
    const int length = EntryRows(duration, i, "duration");
    Chord& chord = song.chordList.emplace_back();
    chord.tileGenerateType = GetTileType(name, duration);
    chord.startTime = time;
    chord.startRow = startRow;
    chord.length = length;
    // The chord takes the note names that follow it, up to the next tile key, marker or other name
    // ending in "0". Notes after a marker therefore belong to no chord: in E0, a, b, x-1, c the
    // chord gets a and b, and c is skipped by the outer loop.
    size_t j = i + 1;
    while (j < count && IsNoteKey(EntryName(trackData, j))) ++j;
    chord.noteList.reserve(j - i - 1);
    for (size_t n = i + 1; n < j; ++n) {
      // The note keeps its distance from the chord's start in chart seconds: a note at 2.25 under
      // a chord at 2.0 gets 0.25.
      chord.noteList.push_back(Note{std::string(EntryName(trackData, n)), ChartNumber(trackData[n], "time", n) - time});
    }
    i = j;
  }
}

TileGenerateType SongParser::GetTileType(std::string_view key, float duration) {
  // Truncated, not rounded: a 0.49 s "D0" is a short pair even though it is two rows high.
  const bool isLong = static_cast<int>(duration * 4.f) >= 2;
  if (key == "E0" || key == "C0") return isLong ? TileGenerateType::Long : TileGenerateType::Normal;
  if (key == "D0") return isLong ? TileGenerateType::Long_Double : TileGenerateType::Normal_Double;
  if (key == "F0") return isLong ? TileGenerateType::Long_Big : TileGenerateType::Normal_Big;
  return TileGenerateType::None;
}

// The marker test is needed on its own, because a marker ends in "1" and would otherwise pass as a
// note.
bool SongParser::IsNoteKey(std::string_view key) { return !IsMarker(key) && !key.ends_with("0"); }

std::vector<int> SongParser::GetTilePosList(const std::vector<Chord>& chords, int totalLine) {
  std::vector<int> result;
  TilePosWorkspace workspace;
  GetTilePosList(chords, totalLine, result, workspace);
  return result;
}

void SongParser::GetTilePosList(const std::vector<Chord>& chords, int totalLine, std::vector<int>& result,
                                TilePosWorkspace& workspace) {
  result.resize(chords.size());
  std::vector<int>& emptyPosList = workspace.emptyPosList;
  // Clearing drops what the last draw left but keeps the capacity, which is what makes reusing a
  // workspace worthwhile.
  emptyPosList.clear();
  emptyPosList.reserve(static_cast<size_t>(std::max(totalLine, 0)) * 2);
  for (int col = 0; col < totalLine; ++col) emptyPosList.push_back(col);
  std::vector<TilePosData>& tilePosDataList = workspace.tilePosDataList;
  tilePosDataList.clear();
  tilePosDataList.reserve(static_cast<size_t>(std::max(totalLine, 0)) * 2);
  workspace.candidates.reserve(static_cast<size_t>(std::max(totalLine, 0)) * 2);
  for (size_t k = 0; k < chords.size(); ++k) {
    const Chord& chord = chords[k];
    // The column is drawn before finished tiles are released, so a chord cannot reuse a column
    // that only becomes free in its own step. With one-row tiles, a tile in column 0 at row 3 is
    // released during the step of the chord at row 4; that chord chooses among the other columns,
    // and column 0 is open again to the chord after it.
    const int col =
        GetPutTilePos(chord.tileGenerateType, emptyPosList, totalLine, chords, static_cast<int>(k), workspace.candidates);
    result[k] = col;
    // With the added 1, a tile is released once its row plus length is no greater than this
    // chord's startRow: row 3 with length 1 ends at 4 and goes at startRow 4, while length 2 gives
    // 5 and stays.
    RemoveTileDataList(tilePosDataList, emptyPosList, chord.startRow + 1);
    AddTileDataList(emptyPosList, tilePosDataList,
                    TilePosData{chord.tileGenerateType, chord.startRow, col, chord.length});
  }
}

int SongParser::GetPutTilePos(TileGenerateType generateType, const std::vector<int>& emptyPosList, int totalLine,
                              const std::vector<Chord>& cordList, int curIndex, std::vector<int>& candidates) {
  switch (generateType) {
    case TileGenerateType::Normal:
    case TileGenerateType::Long:
      // Every column blocked by running tiles: charts avoid it, and any column beats no tile.
      if (emptyPosList.empty()) return engine::Random::Range(0, totalLine);
      return RandomElement(emptyPosList);
    case TileGenerateType::Normal_Double:
    case TileGenerateType::Long_Double: {
      candidates.clear();
      // A double needs its own column and the one two to the right. With 0, 1 and 3 empty, only 1
      // qualifies, paired with 3.
      for (const int col : emptyPosList) {
        if (Contains(emptyPosList, col + 2)) candidates.push_back(col);
      }
      // With no empty pair, any pair that fits the board is taken, even over standing tiles: on
      // four columns the first is 0 or 1 and the second 2 or 3.
      if (candidates.empty()) return engine::Random::Range(0, totalLine - 2);
      return RandomElement(candidates);
    }
    case TileGenerateType::Normal_Big:
    case TileGenerateType::Long_Big: {
      candidates.clear();
      for (const int col : emptyPosList) {
        if (Contains(emptyPosList, col + 1)) candidates.push_back(col);
      }
      const size_t next = static_cast<size_t>(curIndex) + 1;
      // On four columns, a wide tile at 1 would cover 1 and 2 and leave no two neighbouring
      // columns for the wide tile that follows. At 0 or 2 it leaves the other half whole.
      if (totalLine == 4 && next < cordList.size() && IsBig(cordList[next].tileGenerateType)) {
        // Every copy goes: a column freed twice must not let 1–2 through.
        std::erase(candidates, 1);
      }
      if (candidates.empty()) {
        // The fallback keeps to the halves on four columns, giving 0 or 2; on other widths it
        // takes any first column whose right neighbour is still on the board.
        return totalLine == 4 ? engine::Random::Range(0, 2) * 2 : engine::Random::Range(0, totalLine - 1);
      }
      return RandomElement(candidates);
    }
    case TileGenerateType::None:
      break;
  }
  return -1;
}

void SongParser::RemoveTileDataList(std::vector<TilePosData>& tilePosDataList, std::vector<int>& emptyPosList,
                                    int nowrow) {
  size_t kept = 0;
  for (const TilePosData& data : tilePosDataList) {
    if (data.row + data.length >= nowrow) {
      // Tiles that stay are moved to the front in their old order. The write position never passes
      // the read position, so no unread tile is overwritten.
      tilePosDataList[kept++] = data;
      continue;
    }
    const int columns = ColumnCount(data.tileGenerateType);
    if (columns >= 1) emptyPosList.push_back(data.col);
    // The second column is worked out from type and first column just as AddTileDataList does; the
    // two must agree, or a column would be lost from the empty list or wrongly added to it.
    if (columns == 2) emptyPosList.push_back(SecondColumn(data.tileGenerateType, data.col));
  }
  tilePosDataList.resize(kept);
}

void SongParser::AddTileDataList(std::vector<int>& emptyPosList, std::vector<TilePosData>& tilePosDataList,
                                 const TilePosData& addTileData) {
  const int columns = ColumnCount(addTileData.tileGenerateType);
  if (columns >= 1) RemoveFirst(emptyPosList, addTileData.col);
  if (columns == 2) RemoveFirst(emptyPosList, SecondColumn(addTileData.tileGenerateType, addTileData.col));
  // The tile is recorded even if its columns were not in the empty list, so two overlapping tiles
  // each give the column back and it can then be listed twice.
  tilePosDataList.push_back(addTileData);
}

}  // namespace emberglen
