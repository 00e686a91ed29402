/*
 * Checks the shipped text table against itself, against the other sheets and against the game's
 * source code. The table is read once for the suite into a list of rows and a set of keys. The
 * source check strips comments, collects the key literals passed to the text calls and asks
 * whether the table covers each one. The last two tests run that scanner and matcher on small
 * inputs with known answers. Problems are gathered in lists, so a failure names every bad entry at
 * once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace emberglen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::IsEmpty;

// The game's folder is taken as the parent of this path, so the macro must not end in a slash:
// parent_path() would then return the assets folder itself.
const fs::path kAssets = EMBERGLEN_ASSETS_DIR;
// The length of this list is also the number of fields a row must have, so a new language column
// has to be added here.
constexpr const char* kColumns[] = {"key", "en", "ko", "jp", "zhtw", "vn", "id", "pt", "th"};

// A file that cannot be opened gives an empty string. Rows() then throws while parsing it, and the
// list of required keys fails its check for being empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

json Rows(const std::string& sheet) {
  return json::parse(ReadFile(kAssets / "Sheets" / (sheet + ".json"))).at("dataArray");
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// ---- Keys the code names -------------------------------------------------------------------------

// A key literal found in the code, and where.
struct KeyUse {
  std::string literal;
  std::string where;
};

// The source without comments; string and character literals are kept as they are.
std::string WithoutComments(const std::string& source) {
  std::string out;
  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    // Literals are tested before comments, so that "//" inside a string, as in a web address, does
    // not cut off the rest of the line.
    if (c == '"' || c == '\'') {
      const size_t start = i;
      for (++i; i < source.size() && source[i] != c; ++i) {
        // Skips the character after a backslash, so that an escaped quote does not end the
        // literal.
        if (source[i] == '\\') ++i;
      }
      out.append(source, start, i - start + 1);
    } else if (source.compare(i, 2, "//") == 0) {
      while (i < source.size() && source[i] != '\n') ++i;
      // Line breaks are kept, here and in block comments, so that offsets in the stripped text
      // still give the line numbers of the real file.
      out += '\n';
    } else if (source.compare(i, 2, "/*") == 0) {
      const size_t end = source.find("*/", i + 2);
      for (size_t j = i; j < std::min(end, source.size()); ++j) {
        if (source[j] == '\n') out += '\n';
      }
      // Stops on the closing slash, which the loop's own increment then passes. An unclosed
      // comment swallows the rest of the source.
      i = end == std::string::npos ? source.size() : end + 1;
    } else {
      out += c;
    }
  }
  return out;
}

size_t LineAt(const std::string& source, size_t offset) {
  return 1 + static_cast<size_t>(std::count(source.begin(), source.begin() + offset, '\n'));
}

// The string literals of argument `keyArgument` (0-based) of every call to `callee`.
void ScanCalls(const std::string& source, const std::string& callee, int keyArgument, const std::string& file,
               std::vector<KeyUse>& uses) {
  // The bracket is part of the search text, so looking for SetLangValue does not also find
  // SetLangValueParam.
  const std::string opening = callee + "(";
  for (size_t at = source.find(opening); at != std::string::npos; at = source.find(opening, at + 1)) {
    // The match must not be the tail of a longer name: in NotGetLangValue( the letter before it
    // rules it out.
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_')) continue;
    int depth = 0;
    int argument = 0;
    // Starts on the opening bracket, which raises depth to 1, and ends when depth is back at 0.
    // Only commas at depth 1 separate arguments of this call: in SetLangValue(Title(card, {1.f,
    // 2.f}), "Popup_A") the two inner commas sit deeper, so "Popup_A" is argument 1.
    for (size_t i = at + callee.size(); i < source.size(); ++i) {
      const char c = source[i];
      if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        if (--depth == 0) break;
      } else if (c == ',' && depth == 1) {
        ++argument;
      } else if (c == '"' || c == '\'') {
        // Literals are read whole, in any argument, so that a bracket or comma inside one is not
        // counted. The start is remembered because the reported line is that of the literal, which
        // may be below that of the call.
        const size_t start = i;
        std::string literal;
        for (++i; i < source.size() && source[i] != c; ++i) {
          if (source[i] == '\\') ++i;
          if (i < source.size()) literal += source[i];
        }
        // An argument may hold several literals, and each is taken: both branches of canView ?
        // "Popup_A" : "Popup_B" have to be in the table. Character literals are passed over.
        if (c == '"' && argument == keyArgument)
          uses.push_back({literal, file + ":" + std::to_string(LineAt(source, start))});
      }
    }
  }
}

// Every key literal the code hands to the text table: the key argument of GetLangValue, SetLangValue and
// SetLangValueParam, and the fixed key given to a LocalizingText label.
std::vector<KeyUse> KeyUsesIn(const std::string& rawSource, const std::string& file) {
  const std::string source = WithoutComments(rawSource);
  std::vector<KeyUse> uses;
  // The key comes first in GetLangValue, but second in the two setters, after the label.
  ScanCalls(source, "GetLangValue", 0, file, uses);
  ScanCalls(source, "SetLangValue", 1, file, uses);
  ScanCalls(source, "SetLangValueParam", 1, file, uses);
  if (source.find("LocalizingText") != std::string::npos) {
    // The word boundary keeps names such as monkey out, and a comparison with == does not match
    // because a quote must follow the single equals sign. The pattern is general, so it is tried
    // only in sources that mention LocalizingText.
    static const std::regex kFixedKey(R"(\bkey\s*=\s*"([^"\\]*)\")");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), kFixedKey); it != std::sregex_iterator(); ++it) {
      uses.push_back({(*it)[1].str(), file + ":" + std::to_string(LineAt(source, it->position()))});
    }
  }
  return uses;
}

// A literal ending in '_' starts a family of keys ("Difficulty_" + name); "{0}" marks a filled-in part.
// Either must match at least one key; any other literal must be a key itself.
bool TableCovers(const std::set<std::string>& keys, const std::string& literal) {
  // back() needs a character to read, so an empty literal is ruled out first. It is then looked up
  // like any plain key.
  const bool prefix = !literal.empty() && literal.back() == '_';
  if (!prefix && literal.find('{') == std::string::npos) return keys.contains(literal);
  // The literal becomes a pattern for the whole key: "Lobby_Tap_{0}_Empty" turns into
  // Lobby_Tap_.+_Empty, and "Difficulty_" into Difficulty_.+ through the ending added after the
  // loop.
  std::string pattern;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (literal.compare(i, 3, "{0}") == 0) {
      pattern += ".+";
      // The loop adds the third step itself, so these two are enough to pass "{0}".
      i += 2;
    } else if (std::isalnum(static_cast<unsigned char>(literal[i])) || literal[i] == '_') {
      pattern += literal[i];
    } else {
      // Other characters are escaped, so a dot in a literal matches only a dot and not any
      // character.
      pattern += std::string("\\") + literal[i];
    }
  }
  if (prefix) pattern += ".+";
  const std::regex family(pattern);
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return std::regex_match(key, family); });
}

// The game's sources: everything under the project folder but the tests, the assets and build output.
std::vector<fs::path> GameSources() {
  const fs::path root = kAssets.parent_path();
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    // These names are left out only directly under the project folder; a deeper folder called
    // assets is still searched. Folders that start with a dot are left out at any depth.
    if (it->is_directory() && it.depth() == 0 && (name == "tests" || name == "assets" || name.starts_with("build"))) {
      it.disable_recursion_pending();
    } else if (it->is_directory() && name.starts_with(".")) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && (it->path().extension() == ".cpp" || it->path().extension() == ".h")) {
      files.push_back(it->path());
    }
  }
  return files;
}

// ---- The shipped table ---------------------------------------------------------------------------

class LocalizingSheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rows_ = Rows("LocalizingSheet");
    for (const json& row : rows_) {
      // A row without a text key is passed over here; the test of the cells reports a missing one.
      // The set also merges repeated keys, which is why the uniqueness test goes through rows_
      // instead.
      if (row.contains("key") && row["key"].is_string()) keys_.insert(row["key"].get<std::string>());
    }
  }
  static std::vector<std::string> Missing(const std::vector<std::string>& wanted) {
    std::vector<std::string> missing;
    for (const std::string& key : wanted) {
      if (!keys_.contains(key)) missing.push_back(key);
    }
    return missing;
  }

  // Static because SetUpTestSuite runs once, before any test object exists. The tests only read
  // them.
  static inline json rows_;
  static inline std::set<std::string> keys_;
};

TEST_F(LocalizingSheetTest, EveryCellOfEveryRowHasText) {
  ASSERT_FALSE(rows_.empty());
  std::vector<std::string> problems;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const json& row = rows_[i];
    const std::string name = row.value("key", "row " + std::to_string(i));
    for (const char* column : kColumns) {
      const auto cell = row.find(column);
      if (cell == row.end() || !cell->is_string() || Blank(cell->get<std::string>())) {
        problems.push_back(name + " (" + column + ")");
      }
    }
    // The loop above finds missing columns; the count finds extra ones. A row with all nine and
    // one unknown field has ten and is reported.
    if (row.size() != std::size(kColumns)) problems.push_back(name + ": " + std::to_string(row.size()) + " fields");
  }
  EXPECT_THAT(problems, IsEmpty());
}

TEST_F(LocalizingSheetTest, KeysAreUnique) {
  std::map<std::string, int> seen;
  std::vector<std::string> repeated;
  for (const json& row : rows_) {
    // Reporting at exactly the second sighting lists a key once, even if three rows share it.
    if (++seen[row.value("key", "")] == 2) repeated.push_back(row.value("key", ""));
  }
  EXPECT_THAT(repeated, IsEmpty());
}

TEST_F(LocalizingSheetTest, SongLinesHaveOneDashBetweenComposerAndTitle) {
  std::vector<std::string> problems;
  for (const json& row : rows_) {
    const std::string key = row.value("key", "");
    if (!key.starts_with("Song_Info_")) continue;
    for (const char* column : kColumns) {
      // Compared as a string_view because == on two const char pointers would compare addresses.
      if (std::string_view(column) == "key") continue;
      const std::string line = row.value(column, "");
      const size_t dash = line.find('-');
      // The count is tested first, so the substrings are taken only when there is one dash and its
      // position is valid. A hyphen inside a composer's name or a title makes two and is reported.
      if (std::count(line.begin(), line.end(), '-') != 1 || Blank(line.substr(0, dash)) ||
          Blank(line.substr(dash + 1))) {
        problems.push_back(key + " (" + column + "): " + line);
      }
    }
  }
  EXPECT_THAT(problems, IsEmpty());
}

TEST_F(LocalizingSheetTest, EveryBuiltFamilyIsComplete) {
  std::vector<std::string> built;
  // These keys are put together from ids at run time, so the source scan sees only their prefix
  // and accepts a family with a single member. Here each id in the sheets must have its own key:
  // song 7 needs Song_Info_7.
  for (const json& song : Rows("SongSheet")) built.push_back("Song_Info_" + std::to_string(song.at("id").get<int>()));
  for (const json& tile : Rows("TileSheet")) built.push_back("Tile_Name_" + std::to_string(tile.at("id").get<int>()));
  for (const char* difficulty : {"Easy", "Normal", "Hard"}) built.push_back(std::string("Difficulty_") + difficulty);
  for (const json& update : Rows("CustomizeItemUpdateSheet")) {
    built.push_back(update.at("keytitle").get<std::string>());
    built.push_back(update.at("keydesc").get<std::string>());
  }
  // Without a lower bound, sheets that had lost their rows would leave almost nothing to check and
  // the test would still pass.
  EXPECT_GT(built.size(), 40u);
  EXPECT_THAT(Missing(built), IsEmpty());
}

// Keys that screens not built yet will show are listed here, so their texts ship before the screens do.
TEST_F(LocalizingSheetTest, EveryRequiredKeyIsPresent) {
  std::istringstream list(ReadFile(kAssets / "Sheets" / "RequiredTextKeys.txt"));
  std::vector<std::string> required;
  // One key per line, taken as it stands. The file is read in binary and getline removes only the
  // line feed, so a carriage return or a trailing space would become part of the key and make it
  // count as missing.
  for (std::string line; std::getline(list, line);) {
    EXPECT_FALSE(Blank(line)) << "blank line " << required.size() + 1;
    if (!Blank(line)) required.push_back(line);
  }
  ASSERT_FALSE(required.empty());
  EXPECT_THAT(Missing(required), IsEmpty());
}

TEST_F(LocalizingSheetTest, EveryKeyTheCodeUsesIsPresent) {
  std::vector<KeyUse> uses;
  for (const fs::path& file : GameSources()) {
    const auto found = KeyUsesIn(ReadFile(file), fs::relative(file, kAssets.parent_path()).string());
    uses.insert(uses.end(), found.begin(), found.end());
  }
  // Guards against a scan that found no sources or no calls, which would otherwise pass with
  // nothing checked.
  ASSERT_FALSE(uses.empty());
  std::vector<std::string> missing;
  for (const KeyUse& use : uses) {
    if (!TableCovers(keys_, use.literal)) missing.push_back(use.where + " \"" + use.literal + "\"");
  }
  EXPECT_THAT(missing, IsEmpty());
}

TEST(LocalizingKeyScanTest, FindsTheKeyArgumentOfEveryCallForm) {
  const std::string source = R"(
    texts->SetLangValue(label, "Popup_OK");
    texts->SetLangValue(PopupStyle::Title(card, {1.f, 2.f}),
                        canView ? "Popup_A" : "Popup_B");
    texts->SetLangValueParam(label, "Rank_Unit", "20");
    Format(lang->GetLangValue("Pvp_Name_First_" + std::to_string(n)), "x");
    // texts->GetLangValue("Commented_Out");
    /* texts->GetLangValue("Also_Commented"); */
    std::string GetLangValue(const std::string& key) const;
    label->AddComponent<LocalizingText>()->key = "Title_Tap";
    NotGetLangValue("Other_Function");
  )";
  std::vector<std::string> literals;
  for (const KeyUse& use : KeyUsesIn(source, "probe.cpp")) literals.push_back(use.literal + "@" + use.where);
  EXPECT_THAT(literals,
              ::testing::ElementsAre("Pvp_Name_First_@probe.cpp:6", "Popup_OK@probe.cpp:2", "Popup_A@probe.cpp:4",
                                     "Popup_B@probe.cpp:4", "Rank_Unit@probe.cpp:5", "Title_Tap@probe.cpp:10"));
}

TEST(LocalizingKeyScanTest, FamiliesAndFormatsMatchAnyFilledKey) {
  const std::set<std::string> keys{"Difficulty_Easy", "Lobby_Tap_Music_Empty", "Popup_OK"};
  EXPECT_TRUE(TableCovers(keys, "Popup_OK"));
  // A literal without a trailing underscore must be a complete key, so the beginning of "Popup_OK"
  // is not enough.
  EXPECT_FALSE(TableCovers(keys, "Popup_O"));
  EXPECT_TRUE(TableCovers(keys, "Difficulty_"));
  EXPECT_FALSE(TableCovers(keys, "Tile_Name_"));
  EXPECT_TRUE(TableCovers(keys, "Lobby_Tap_{0}_Empty"));
  EXPECT_FALSE(TableCovers(keys, "Lobby_Tap_{0}_Full"));
  // The pattern is Difficulty_.+\.Hard, and no key contains that dot.
  EXPECT_FALSE(TableCovers(keys, "Difficulty_{0}.Hard"));
}

}  // namespace
}  // namespace emberglen
