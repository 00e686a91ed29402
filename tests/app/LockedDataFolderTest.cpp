/*
 * Checks the game against a data folder that it can read but not write. The test stores a real
 * record on a scratch mount, locks the mount by filling it or making it read-only, and starts a
 * tool on it as a child process. The child's first line tells what it loaded and which notice it
 * showed; three more lines follow its saves before it is killed. The file is then compared with
 * the bytes taken before the lock, so storing, reading and locking must stay in this order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchMount.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;

// Must differ from what a new player starts with, or finding it would not prove that the stored
// record was loaded.
constexpr int kJewel = 4321;

// Reads in binary and unformatted, so no byte is skipped or translated. A file that cannot be
// opened gives an empty string, which the test rules out before comparing.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string EnglishText(const std::string& key) {
  std::ifstream sheet(fs::path(EMBERGLEN_ASSETS_DIR) / "Sheets" / "LocalizingSheet.json");
  const nlohmann::json document = nlohmann::json::parse(sheet);
  for (const nlohmann::json& row : document["dataArray"]) {
    if (row["key"] == key) return row["en"];
  }
  return "";
}

struct Lock {
  const char* name;
  bool full;  // else read-only
  const char* noticeKey;
};

// gtest finds this by argument lookup and prints the case's name; without it the struct would be
// shown as raw bytes, pointers included.
void PrintTo(const Lock& lock, std::ostream* out) { *out << lock.name; }

class LockedDataFolder : public ::testing::TestWithParam<Lock> {};

// A data folder the game may read but not write: the player's record loads, the player is told
// once that progress cannot be saved, and a kill in the middle of failing saves leaves the record
// file as it was, byte for byte.
TEST_P(LockedDataFolder, TheRecordLoadsThePlayerIsToldAndTheFileStaysAsItWas) {
  const Lock& lock = GetParam();
  engine::test::ScratchMount mount("16m");
  // A machine that cannot provide the mount skips the test instead of failing it.
  if (!mount.error().empty()) GTEST_SKIP() << mount.error();
  const fs::path data = mount.Path() / "data";
  const fs::path store = data / "preferences.db";
  fs::create_directories(data);
  {
    // The inner block destroys the preferences and their store before the bytes are read and the
    // mount is locked.
    engine::Preferences prefs(std::make_unique<engine::SqlitePreferenceStore>(store));
    // The raw string is split to splice in the number, giving a record that starts {"jewel": 4321.
    prefs.SetString("UserData", R"({"jewel": )" + std::to_string(kJewel) + R"(, "intstallTime": "2026-01-01 00:00:00"})");
    ASSERT_TRUE(prefs.Save());
  }
  const std::string bytes = ReadBytes(store);
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(lock.full ? mount.Fill() : mount.SetReadOnly(true));

  {
    engine::testing::ChildProcess game(EMBERGLEN_TOOL_locked_store_tool, data.string());
    ASSERT_TRUE(game.Started());
    const std::optional<std::string> first = game.NextLine();
    ASSERT_TRUE(first.has_value()) << "the game did not start";
    const nlohmann::json found = nlohmann::json::parse(*first, nullptr, false);
    ASSERT_TRUE(found.is_object()) << *first;
    EXPECT_EQ(found["jewel"], kJewel) << "the stored record, not a new player";
    EXPECT_EQ(found["firstPlay"], false);
    EXPECT_EQ(found["notice"], EnglishText(lock.noticeKey));
    // Waiting for a line per save makes sure the kill comes after three attempts, not before the
    // first. What the lines say is not checked.
    for (int save = 1; save <= 3; ++save) {
      const std::optional<std::string> line = game.NextLine();
      ASSERT_TRUE(line.has_value()) << "the game stopped at save " << save;
    }
    ASSERT_TRUE(game.Kill());
  }
  // Read only after the child is gone, so nothing can still be writing to the file.
  EXPECT_EQ(ReadBytes(store), bytes);
  if (!lock.full) {
    EXPECT_TRUE(mount.SetReadOnly(false));
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, LockedDataFolder,
                         ::testing::Values(Lock{"ReadOnly", false, "Notice_Record_Not_Saved_Read_Only"},
                                           Lock{"Full", true, "Notice_Record_Not_Saved_Disk_Full"}),
                         [](const ::testing::TestParamInfo<Lock>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace emberglen::app
