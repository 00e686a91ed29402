/*
 * Loads the game's data in an engine without a window and reports what is wrong with the content.
 * RunDataCheckCommand reads the options, sets up the engine and silences the log; Checker then
 * goes through the tables one group at a time, printing counts as it goes and collecting problems
 * in a list that is printed last. A problem never stops the check, so one run shows them all. The
 * exit code is 0 for no problems, 1 for some and 2 for a bad command line.
 */
#include "app/DataCheckCommand.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/SongData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "song/InstrumentSamples.h"
#include "song/SongParser.h"

namespace emberglen::app {
namespace {

constexpr const char* kUsage = "usage: emberglen data check [--lang CODE]";

// The switch has no default, so compilers can warn when a new value lacks a name. The "?" is for
// numbers that match no value of the enumeration.
const char* UnlockName(UnlockType unlock) {
  switch (unlock) {
    case UnlockType::Free: return "Free";
    case UnlockType::Jewel: return "Jewel";
    case UnlockType::AD: return "AD";
    case UnlockType::Puzzle: return "Puzzle";
  }
  return "?";
}

const char* DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Normal: return "Normal";
    case Difficulty::Hard: return "Hard";
  }
  return "?";
}

// "Free 3, Jewel 5" in the enumeration's order, leaving out what has no entry.
template <typename Key>
std::string Counts(const std::map<Key, int>& counts, const char* (*name)(Key)) {
  std::string text;
  for (const auto& [key, count] : counts)
    text += (text.empty() ? "" : ", ") + std::string(name(key)) + " " + std::to_string(count);
  // An empty map gives "none", so with no songs the line reads "songs: 0 (none; none); charts
  // parsed: 0".
  return text.empty() ? "none" : text;
}

// Ids from 0 up without a gap, as the player's per-item lists need.
template <typename Map>
std::string DenseProblem(const Map& map, const std::string& what) {
  // Relies on the map giving its ids in ascending order. Ids 0, 1, 3 stop at 3 with "2 is
  // missing"; only the first gap is named. An empty map has no gap and returns an empty string,
  // which means no problem.
  int expected = 0;
  for (const auto& [id, value] : map) {
    if (id != expected) return what + " ids are not dense from 0: " + std::to_string(expected) + " is missing";
    ++expected;
  }
  return {};
}

// One pass over the loaded data. Counts go straight to the stream, while problems wait in a list,
// so the summary stays in one piece with the problems below it.
class Checker {
 public:
  explicit Checker(std::ostream& out) : out_(out) {}

  void Problem(std::string line) { problems_.push_back(std::move(line)); }
  // Takes the result of helpers such as DenseProblem, which return an empty string when all is
  // well.
  void ProblemIf(const std::string& line) {
    if (!line.empty()) Problem(line);
  }

  // Needs a running engine, which RunDataCheckCommand keeps alive around the call. Problems found
  // while loading go first in the list, and printing comes last because every check before it may
  // add more. The result serves as the exit code.
  int Run() {
    const GameDataManager& data = *GameDataManager::Instance();
    const LocalizingStringManager& texts = *LocalizingStringManager::Instance();
    for (const std::string& problem : data.loadProblems) Problem(problem);
    PrintTables(data, texts);
    CheckSongs(data, texts);
    CheckTiles(data, texts);
    CheckItems(data, texts);
    CheckWheelsAndBoxes(data);
    CheckInstruments(data);
    PrintProblems();
    return problems_.empty() ? 0 : 1;
  }

 private:
  void PrintTables(const GameDataManager& data, const LocalizingStringManager& texts) {
    // Adds up the entries of all parts. The total is then lowered by one for every part but one,
    // because those entries were not read from the sheet.
    size_t items = 0;
    for (int part = 0; part < kCustomizePartCount; ++part)
      items += data.CustomizeItems(static_cast<CustomizePart>(part))->size();
    // The four nothing-worn entries are the game's own, not rows.
    items -= static_cast<size_t>(kCustomizePartCount - 1);
    // The sizes are copied into the array here, so the item count must already be corrected at
    // this point.
    const std::pair<const char*, size_t> tables[] = {
        {"SongSheet", data.songs.size()},
        {"TileSheet", data.tiles.size()},
        {"CustomizeItemSheet", items},
        {"CustomizeItemUpdateSheet", data.customizeItemUpdateSheetData.size()},
        {"InstrumentSheet", data.instrumentData.size()},
        {"DailySpinSheet", data.dailySpinData.size()},
        {"PresentBoxDropSheet", data.presentBoxDropData.size()},
        {"PresentBoxRewardSheet", data.presentBoxRewards.size()},
        {"PopularSongSheet", data.popularSongData.size()},
        {"LocalizingSheet", texts.langDatas.dataArray.size()},
    };
    out_ << "tables (rows):\n";
    for (const auto& [name, rows] : tables) out_ << "  " << name << ": " << rows << "\n";
    if (texts.langDatas.dataArray.empty()) Problem("Sheets/LocalizingSheet: no texts");
  }

  // The last row of a key is the one the game shows.
  static const LocalizingSheetData* RowOf(const LocalizingStringManager& texts, const std::string& key) {
    // The search goes on after a match so that a later row replaces an earlier one. The pointer
    // leads into the table itself and stays good only while the table is unchanged; null means
    // that no row has the key.
    const LocalizingSheetData* found = nullptr;
    for (const auto& row : texts.langDatas.dataArray) {
      if (row.key == key) found = &row;
    }
    return found;
  }

  // A missing key is one problem and ends the check, since there is no row to look at. Otherwise
  // each language can add one problem of its own.
  void CheckText(const LocalizingStringManager& texts, const std::string& key, bool songLine) {
    const LocalizingSheetData* row = RowOf(texts, key);
    if (!row) {
      Problem("LocalizingSheet: no key " + key);
      return;
    }
    // Runs parallel to kColumns: the same index must mean the same language in both. A language
    // added to one needs its column name at the same place in the other.
    static constexpr Language kLanguages[] = {
        Language::English,    Language::Korean,     Language::Japanese,   Language::ChineseTraditional,
        Language::Vietnamese, Language::Indonesian, Language::Portuguese, Language::Thai};
    static constexpr const char* kColumns[] = {"en", "ko", "jp", "zhtw", "vn", "id", "pt", "th"};
    for (size_t i = 0; i < std::size(kLanguages); ++i) {
      const std::string& text = LocalizingStringManager::TextOf(*row, kLanguages[i]);
      // An empty text is reported only as missing, not for its hyphen as well. For song lines, "A
      // - B" passes, while "A-B - C" has two hyphens and is reported.
      if (text.empty()) {
        Problem("LocalizingSheet: " + key + " has no " + kColumns[i] + " text");
      } else if (songLine && std::count(text.begin(), text.end(), '-') != 1) {
        Problem("LocalizingSheet: " + key + " (" + kColumns[i] + ") needs exactly one '-' between composer and title");
      }
    }
  }

  void CheckSongs(const GameDataManager& data, const LocalizingStringManager& texts) {
    std::map<Difficulty, int> byDifficulty;
    std::map<UnlockType, int> byUnlock;
    int parsed = 0;
    // Each song is counted, its chart is loaded and parsed, and its text is looked up. The steps
    // are independent, so a song with a broken chart still has its text checked.
    for (const auto& [id, song] : data.songs) {
      ++byDifficulty[song->difficulty];
      ++byUnlock[song->unlock];
      const std::string path = "JSON/" + song->songJsonName;
      const auto chart = engine::Resources::LoadText(path);
      // Declared inside the loop so that each song starts with an empty message.
      std::string error;
      // A chart that cannot be loaded and one that cannot be parsed are told apart. The parsed
      // song itself is dropped; only success counts here.
      if (!chart) {
        Problem("song " + std::to_string(id) + ": chart " + path + " is missing");
      } else if (!SongParser::ParseSong(*chart, path, &error)) {
        Problem("song " + std::to_string(id) + ": " + error);
      } else {
        ++parsed;
      }
      // The id is part of the key: song 7 needs the text Song_Info_7. The last argument asks for
      // the hyphen rule.
      CheckText(texts, "Song_Info_" + std::to_string(id), true);
    }
    ProblemIf(DenseProblem(data.songs, "SongSheet"));
    out_ << "songs: " << data.songs.size() << " (" << Counts(byDifficulty, DifficultyName) << "; "
         << Counts(byUnlock, UnlockName) << "); charts parsed: " << parsed << "\n";
    // Each rank must name a song in the table. The same unknown id is reported again for every
    // place it holds.
    for (const PopularSongSheetData& week : data.popularSongData) {
      for (const int id : week.rank) {
        if (!data.songs.contains(id)) {
          Problem("PopularSongSheet: week " + std::to_string(week.weeks) + " ranks song " + std::to_string(id) +
                  ", which does not exist");
        }
      }
    }
  }

  void CheckTiles(const GameDataManager& data, const LocalizingStringManager& texts) {
    std::map<UnlockType, int> byUnlock;
    for (const auto& [id, tile] : data.tiles) {
      ++byUnlock[tile.unlock];
      // A tile needs both its normal and its long picture; if either or both are absent, it gives
      // one problem.
      if (!tile.spriteNormal || !tile.spriteLong)
        Problem("tile " + std::to_string(id) + ": no picture in the art description");
      CheckText(texts, "Tile_Name_" + std::to_string(id), false);
    }
    ProblemIf(DenseProblem(data.tiles, "TileSheet"));
    out_ << "tiles: " << data.tiles.size() << " (" << Counts(byUnlock, UnlockName) << ")\n";
  }

  void CheckItems(const GameDataManager& data, const LocalizingStringManager& texts) {
    // Indexed by the number of the CustomizePart, so the names must follow the order of that
    // enumeration, one for each part.
    static constexpr const char* kParts[] = {"ClothBottom", "ClothTop", "Hair", "Eye", "Lip"};
    out_ << "items:";
    for (int part = 0; part < kCustomizePartCount; ++part) {
      const auto& items = *data.CustomizeItems(static_cast<CustomizePart>(part));
      // These sizes include the nothing-worn entries, so together they come to more than the
      // CustomizeItemSheet count printed above.
      out_ << (part ? ", " : " ") << kParts[part] << " " << items.size();
      ProblemIf(DenseProblem(items, std::string("CustomizeItemSheet ") + kParts[part]));
      for (const auto& [id, item] : items) {
        if (!item.itemSprite)
          Problem(std::string(kParts[part]) + " item " + std::to_string(id) + ": no picture in the art description");
      }
    }
    out_ << "\n";
    // The number is an index into the long tile pictures: with 6 pictures, 0 to 5 pass. The
    // negative case is tested before the cast to an unsigned type.
    for (const auto& item : data.customizeItemLip) {
      if (item.second.longTileNum < 0 ||
          static_cast<size_t>(item.second.longTileNum) >= data.tileDataLink.cutomizeLongTileSprite.size()) {
        Problem("Lip item " + std::to_string(item.first) + ": long tile " + std::to_string(item.second.longTileNum) +
                " has no picture");
      }
    }
    if (data.customizeItemLip.empty()) Problem("CustomizeItemSheet: no Lip item, which a new design wears");
    for (const CustomizeItemUpdateSheetData& update : data.customizeItemUpdateSheetData) {
      CheckText(texts, update.keytitle, false);
      CheckText(texts, update.keydesc, false);
    }
  }

  void CheckWheelsAndBoxes(const GameDataManager& data) {
    std::map<int, float> wheels;
    // A wheel seen for the first time starts at 0, so slots of one wheel may stand anywhere in the
    // sheet.
    for (const DailySpinSheetData& slot : data.dailySpinData) wheels[slot.spintype] += slot.prob;
    for (const auto& [wheel, total] : wheels) {
      // The chances are floats whose sum may miss 100 by a rounding error, hence the tolerance:
      // 99.995 passes, 99.5 is reported.
      if (std::fabs(total - 100.f) > 0.01f) {
        Problem("DailySpinSheet: the chances of wheel " + std::to_string(wheel) + " add up to " +
                std::to_string(total) + ", not 100");
      }
    }
    int percentage = 0;
    for (const auto& [type, row] : data.presentBoxRewards) percentage += row.percentage;
    // These are whole numbers, so the sum has to match exactly. The sum is checked only if the
    // table has rows.
    if (!data.presentBoxRewards.empty() && percentage != 100) {
      Problem("PresentBoxRewardSheet: the percentages add up to " + std::to_string(percentage) + ", not 100");
    }
    // Gathers the pairs that have a row; several rows for one pair count once. The loops below
    // then ask for each of the six pairs of difficulty 0 to 2 and type 0 or 1.
    std::set<std::pair<int, int>> dropRows;
    for (const auto& row : data.presentBoxDropData) dropRows.insert({static_cast<int>(row.difficulty), row.type});
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
      for (int type = 0; type < 2; ++type) {
        if (!dropRows.contains({difficulty, type})) {
          Problem(std::string("PresentBoxDropSheet: no row for ") +
                  DifficultyName(static_cast<Difficulty>(difficulty)) + " type " + std::to_string(type));
        }
      }
    }
    out_ << "daily spin: " << wheels.size() << " wheels; present boxes: " << data.presentBoxDropData.size()
         << " drop rows, " << data.presentBoxRewards.size()
         << " reward types; popular chart: " << data.popularSongData.size() << " weeks\n";
  }

  void CheckInstruments(const GameDataManager& data) {
    for (const InstrumentSheetData& row : data.instrumentData) {
      // The name in the sheet is what links a row to its samples, so a misspelt name shows up
      // here.
      if (!InstrumentSamples::VoiceOf(row.name)) Problem("InstrumentSheet: \"" + row.name + "\" has no samples");
    }
    out_ << "instruments: " << data.instrumentData.size() << "\n";
  }

  void PrintProblems() {
    if (problems_.empty()) {
      out_ << "problems: none\n";
      return;
    }
    out_ << "problems: " << problems_.size() << "\n";
    for (const std::string& problem : problems_) out_ << "  " << problem << "\n";
  }

  // Only a reference, so the stream must outlive the checker.
  std::ostream& out_;
  std::vector<std::string> problems_;
};

}  // namespace

int RunDataCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] != "check") {
    err << kUsage << "\n";
    return 2;
  }
  // Filled in before the engine is built, because the language is handed over in its constructor.
  engine::EngineOptions options;
  for (size_t i = 1; i < args.size(); ++i) {
    // A --lang with nothing after it fails this test and is reported as unexpected, so the index
    // never runs past the end.
    if (args[i] == "--lang" && i + 1 < args.size()) {
      options.platform.language = args[++i];
    } else {
      err << "data check: unexpected '" << args[i] << "'; " << kUsage << "\n";
      return 2;
    }
  }
  out << "emberglen data check: " << engine::Resources::root().string() << "\n";
  // The problems are listed in the summary; the warnings the loaders log would only repeat them.
  engine::Log::SetStderrEnabled(false);
  // Declared outside the block so that the result is still there once the engine is gone.
  int result = 0;
  {
    // The engine must exist before Checker reads any data, and the block ends its life before the
    // log is turned on again.
    engine::Engine game(std::make_unique<engine::HeadlessBackend>(), options);
    result = Checker(out).Run();
    // Cached resources are released while the engine still exists.
    engine::Resources::ClearCache();
  }
  // Comes after the block, so messages logged while the engine shuts down stay silent too. The
  // returns for a bad command line lie before the log is turned off and have nothing to restore.
  engine::Log::SetStderrEnabled(true);
  return result;
}

}  // namespace emberglen::app
