/*
 * Checks Preferences against a real SQLite file, in a temporary directory or on a scratch mount,
 * and against an in-memory store that records what is committed. The file tests mostly save
 * through one Preferences, let it go so that the file is closed, change the file or its disk, then
 * open another and compare values, warnings, save problem and file bytes. The expected outcome
 * depends on the damage: a bad row is skipped, a read-only or full disk keeps the changes pending
 * for a later save, and an unreadable file is moved aside. A WarningRecorder has to exist before
 * the open whose warnings are counted.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "tests/support/ScratchMount.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/engine/prefs/WarningRecorder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::TempDirectory;
using test::WarningRecorder;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Fails the test if the text is absent or occurs twice, since the edit would then not be the
// single one intended. When patching a SQLite file, from and to must have the same length, or
// everything behind them shifts.
void ReplaceOnce(const fs::path& path, const std::string& from, const std::string& to) {
  std::string bytes = ReadBytes(path);
  const size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << from;
  bytes.replace(at, from.size(), to);
  WriteBytes(path, bytes);
}

std::vector<fs::path> KeptFiles(const fs::path& dir) {
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
      kept.push_back(entry.path());
    }
  }
  // Sorting puts a kept database ahead of its own side files, because its name is the beginning of
  // theirs. The tests rely on that when they take the first entry as the database.
  std::sort(kept.begin(), kept.end());
  return kept;
}

class PreferencesFile : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. Otherwise an empty directory path would
  // make the store a relative path in the working directory.
  void SetUp() override { ASSERT_FALSE(dir.Path().empty()); }

  std::unique_ptr<Preferences> OpenStore() const {
    return std::make_unique<Preferences>(std::make_unique<SqlitePreferenceStore>(store));
  }

  // Declared before store, whose initialiser reads the path from it.
  TempDirectory dir;
  fs::path store = dir.Path() / "preferences.db";
};

TEST_F(PreferencesFile, SavedValuesSurviveReopenWithTheirKind) {
  // The s suffix keeps the embedded null and the tail behind it, where a plain literal would end
  // at the null. The quote and the SQL would do harm if values were pasted into statements as
  // text.
  const std::string awkward = "Ämber 'x'); DROP TABLE preferences; --\0tail"s;
  {
    auto prefs = OpenStore();
    prefs->SetString("name", awkward);
    prefs->SetString("empty", "");
    prefs->SetInt("low", INT_MIN);
    prefs->SetInt("high", INT_MAX);
    // A key that changes kind must end up with the text alone, so the old number must not come
    // back after reopening.
    prefs->SetInt("switched", 7);
    prefs->SetString("switched", "now text");
    prefs->SetString("number", "12");
    ASSERT_TRUE(prefs->Save());
    // Set after the save and dropped with the object: leaving the scope must not write it.
    prefs->SetInt("unsaved", 1);
  }
  const auto prefs = OpenStore();
  EXPECT_EQ(prefs->GetString("name"), awkward);
  EXPECT_TRUE(prefs->HasKey("empty"));
  EXPECT_EQ(prefs->GetString("empty", "default"), "");
  EXPECT_EQ(prefs->GetInt("low"), INT_MIN);
  EXPECT_EQ(prefs->GetInt("high"), INT_MAX);
  EXPECT_EQ(prefs->GetString("switched"), "now text");
  // A key of the other kind reads as the default, both ways.
  EXPECT_EQ(prefs->GetInt("switched", -1), -1);
  EXPECT_EQ(prefs->GetInt("number", -1), -1);
  EXPECT_EQ(prefs->GetString("high", "default"), "default");
  EXPECT_FALSE(prefs->HasKey("unsaved"));
  EXPECT_EQ(prefs->GetInt("unsaved", 5), 5);
}

// Creating the file waits on the disk, so a first start leaves it to the first save.
TEST_F(PreferencesFile, AStoreThatDoesNotExistIsCreatedByTheFirstSave) {
  auto prefs = OpenStore();
  EXPECT_FALSE(fs::exists(store));
  EXPECT_EQ(prefs->saveProblem(), PreferenceSaveProblem::None);
  EXPECT_FALSE(prefs->HasKey("level"));
  prefs->SetInt("level", 3);
  ASSERT_TRUE(prefs->Save());
  EXPECT_TRUE(fs::exists(store));
  EXPECT_EQ(OpenStore()->GetInt("level"), 3);
}

// The second open shows that the overwrite and the delete reached the file, the third that the
// clear did and that it came before the new value.
TEST_F(PreferencesFile, OverwriteDeleteAndDeleteAllReachTheFile) {
  {
    auto prefs = OpenStore();
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    prefs->SetString("c", "kept");
    ASSERT_TRUE(prefs->Save());
    prefs->SetInt("a", 10);
    prefs->DeleteKey("b");
    // Reads see a pending delete at once, before the save that writes it.
    EXPECT_FALSE(prefs->HasKey("b"));
    ASSERT_TRUE(prefs->Save());
  }
  {
    auto prefs = OpenStore();
    EXPECT_EQ(prefs->GetInt("a"), 10);
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_EQ(prefs->GetString("c"), "kept");
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("c"));
    // Set after DeleteAll in the same save: the clear must not swallow it.
    prefs->SetInt("a", 5);
    ASSERT_TRUE(prefs->Save());
  }
  const auto prefs = OpenStore();
  EXPECT_EQ(prefs->GetInt("a"), 5);
  EXPECT_FALSE(prefs->HasKey("c"));
}

// Hands what Preferences commits to the test, and can refuse it.
class RecordingStore final : public PreferenceStore {
 public:
  // Held by the test and only referenced by the store, because the store is moved into Preferences
  // and out of the test's reach. It must outlive that Preferences.
  struct Commits {
    std::vector<std::pair<bool, std::vector<PreferenceChange>>> calls;
    bool accept = true;
  };

  RecordingStore(PreferenceMap initial, Commits& commits)
      : initial(std::move(initial)), commits(commits) {}

  PreferenceMap Load() override { return initial; }
  bool Commit(bool clearFirst, std::span<const PreferenceChange> changes) override {
    // Recorded before the answer is given, so refused commits are listed too. The changes are
    // copied because a span only views memory that belongs to the caller.
    commits.calls.emplace_back(clearFirst,
                               std::vector<PreferenceChange>(changes.begin(), changes.end()));
    return commits.accept;
  }

 private:
  PreferenceMap initial;
  Commits& commits;
};

TEST(Preferences, SaveCommitsAllPendingChangesAtOnceAndKeepsThemUntilOneLands) {
  RecordingStore::Commits commits;
  Preferences prefs(std::make_unique<RecordingStore>(
      PreferenceMap{{"kept", 1}, {"gone", std::string("x")}}, commits));
  EXPECT_EQ(prefs.GetInt("kept"), 1);
  EXPECT_TRUE(prefs.Save());
  EXPECT_TRUE(commits.calls.empty()) << "nothing changed, nothing to write";

  // Five edits leave three changes: b keeps just its last value, and deleting a key that was never
  // there leaves nothing to write.
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 0);
  prefs.SetString("b", "t");
  prefs.DeleteKey("gone");
  prefs.DeleteKey("never there");
  commits.accept = false;
  EXPECT_FALSE(prefs.Save());
  commits.accept = true;
  EXPECT_TRUE(prefs.Save());
  // By now nothing is pending, so this save succeeds without a commit. The refused commit and its
  // repeat are the two calls expected below.
  EXPECT_TRUE(prefs.Save());

  const std::vector<PreferenceChange> expected{
      {"a", 1}, {"b", std::string("t")}, {"gone", std::nullopt}};
  ASSERT_EQ(commits.calls.size(), 2u);
  // Sorted by key because the order of changes within one commit is not what is tested. Both calls
  // must carry the same changes, which shows that the refusal lost none.
  for (auto& [clearFirst, changes] : commits.calls) {
    std::sort(changes.begin(), changes.end(),
              [](const auto& x, const auto& y) { return x.key < y.key; });
    EXPECT_FALSE(clearFirst);
    EXPECT_EQ(changes, expected);
  }

  prefs.SetInt("dropped", 1);
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Save());
  ASSERT_EQ(commits.calls.size(), 3u);
  // DeleteAll discards the change pending before it and turns into the clear flag, so "dropped"
  // reaches the store neither as a value nor as a delete.
  EXPECT_TRUE(commits.calls[2].first);
  EXPECT_TRUE(commits.calls[2].second.empty());
}

TEST(Preferences, ProcessWideInstanceSavesOnClose) {
  TempDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  const fs::path store = dir.Path() / "preferences.db";
  WarningRecorder warnings;
  // Closes an instance that an earlier test in the same process may have left open, so the next
  // calls run without a store.
  Preferences::Close();

  Preferences::Instance().SetInt("early", 1);
  EXPECT_EQ(Preferences::Instance().GetInt("early"), 1);
  EXPECT_FALSE(Preferences::Instance().Save()) << "no store before Open";
  EXPECT_FALSE(warnings.Lines().empty());

  Preferences& opened = Preferences::Open(std::make_unique<SqlitePreferenceStore>(store));
  EXPECT_EQ(&opened, &Preferences::Instance());
  opened.SetInt("level", 3);
  // There is no explicit Save for level, so finding 3 after the next Open proves that Close wrote
  // it.
  Preferences::Close();
  EXPECT_EQ(Preferences::Open(std::make_unique<SqlitePreferenceStore>(store)).GetInt("level"), 3);
  Preferences::Close();
}

TEST_F(PreferencesFile, StoreThatCannotBeOpenedIsLeftAloneAndNothingThrows) {
  // A directory at the store path makes the open fail whoever runs the test, whereas file
  // permissions would not stop root.
  fs::create_directory(store);
  WarningRecorder warnings;
  const auto prefs = OpenStore();
  ASSERT_EQ(warnings.Lines().size(), 1u);
  EXPECT_NE(warnings.Lines()[0].find(store.string()), std::string::npos) << warnings.Lines()[0];
  EXPECT_TRUE(KeptFiles(dir.Path()).empty());
  EXPECT_TRUE(fs::is_directory(store));

  prefs->SetString("name", "memory only");
  EXPECT_EQ(prefs->GetString("name"), "memory only");
  EXPECT_FALSE(prefs->Save());
}

// Runs SQL on the store file behind the store's back, as damage or another program would.
void Edit(const fs::path& store, const std::vector<std::string>& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  for (const std::string& sql : statements) {
    // A failed statement is reported without returning, so the loop still reaches the close below
    // and the file is not left open or locked for the steps that follow.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  }
  sqlite3_close(db);
}

// Returns -1 if the file cannot be opened or the query fails, so an error cannot pass for a count
// of zero. The read-only open also keeps a wrong path from creating a new file.
int64_t CountRows(const fs::path& store, const std::string& where) {
  sqlite3* db = nullptr;
  sqlite3_stmt* query = nullptr;
  int64_t count = -1;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, ("SELECT count(*) FROM preferences WHERE " + where).c_str(), -1, &query, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(query) == SQLITE_ROW) {
    count = sqlite3_column_int64(query, 0);
  }
  // SQLite accepts null in both calls, so this one exit serves whichever step above failed.
  sqlite3_finalize(query);
  sqlite3_close(db);
  return count;
}

// Rows the table can hold but no preference is: each is reported and stays as it was, the rest load.
TEST_F(PreferencesFile, ARowThatCannotBeReadIsLeftAloneAndTheOthersLoad) {
  // The damage is the SET clause of an UPDATE, applied to a row that was first saved as the
  // healthy number 1.
  struct Row {
    const char* key;
    const char* damage;
  };
  // The first two numbers lie outside the range of int. Cut to 32 bits, 4294967296 would read as 0
  // and -2147483649 as 2147483647, so without a range check both would load as believable values.
  const Row rows[] = {
      {"age", "int_value = 4294967296"},
      {"belowInt", "int_value = -2147483649"},
      {"realNumber", "int_value = 1.5"},
      {"intHoldingText", "int_value = NULL, text_value = '12'"},
      {"textHoldingInt", "kind = 'text', text_value = NULL"},
      {"unknownKind", "kind = 'blob'"},
  };
  {
    auto prefs = OpenStore();
    prefs->SetString("UserData", "{\"jewel\":7}");
    prefs->SetInt("level", INT_MIN);
    for (const Row& row : rows) prefs->SetInt(row.key, 1);
    ASSERT_TRUE(prefs->Save());
  }
  std::vector<std::string> edits{"PRAGMA ignore_check_constraints = ON"};
  for (const Row& row : rows) edits.push_back("UPDATE preferences SET "s + row.damage + " WHERE key = '" + row.key + "'");
  Edit(store, edits);

  WarningRecorder warnings;
  {
    auto prefs = OpenStore();
    EXPECT_EQ(prefs->GetString("UserData"), "{\"jewel\":7}");
    EXPECT_EQ(prefs->GetInt("level"), INT_MIN);
    EXPECT_EQ(warnings.Lines().size(), std::size(rows));
    for (const Row& row : rows) {
      EXPECT_FALSE(prefs->HasKey(row.key)) << row.key;
      // The key is searched for with its quotes, so a warning counts only where it names the key
      // itself and not a longer word containing it.
      EXPECT_EQ(std::count_if(warnings.Lines().begin(), warnings.Lines().end(),
                              [&](const std::string& line) { return line.find("'"s + row.key + "'") != std::string::npos; }),
                1)
          << row.key;
    }
    prefs->SetInt("later", 2);
    EXPECT_TRUE(prefs->Save());
  }
  EXPECT_TRUE(KeptFiles(dir.Path()).empty());
  // Saving another key must not rewrite or remove a row that could not be read, so the large
  // number is still there.
  EXPECT_EQ(CountRows(store, "key = 'age' AND int_value = 4294967296"), 1);
  // The six damaged rows, UserData and level make eight. Leaving out age gives seven, which is the
  // size of rows plus one.
  EXPECT_EQ(CountRows(store, "key <> 'age' AND key <> 'later'"), static_cast<int64_t>(std::size(rows)) + 1);
  EXPECT_EQ(OpenStore()->GetInt("later"), 2);
}

// A snapshot of a store as a killed process leaves it: the last commits only in its WAL.
void CopyOpenStore(const fs::path& from, const fs::path& to) {
  Preferences prefs(std::make_unique<SqlitePreferenceStore>(from));
  prefs.SetString("record", "kept");
  ASSERT_TRUE(prefs.Save());
  // Copied while prefs is still open, because SQLite normally moves the WAL into the database and
  // deletes it when the last connection closes.
  ASSERT_TRUE(fs::exists(fs::path(from) += "-wal"));
  for (const char* suffix : {"", "-wal", "-shm"}) {
    // The empty suffix copies the database itself. Each += works on a temporary path, so from and
    // to stay unchanged for the next suffix.
    fs::copy_file(fs::path(from) += suffix, fs::path(to) += suffix);
  }
}

TEST(PreferencesReadOnly, AStoreThatMayNotBeWrittenIsReadAndEverySaveTriesAgain) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "left by a killed process" : "closed cleanly");
    // Made anew for both passes, so the killed case does not find the store that the clean case
    // left.
    test::ScratchMount mount("4m");
    if (!mount.error().empty()) GTEST_SKIP() << mount.error();
    const fs::path store = mount.Path() / "preferences.db";
    test::TempDirectory scratch;
    if (killed) {
      CopyOpenStore(scratch.Path() / "preferences.db", store);
    } else {
      Preferences prefs(std::make_unique<SqlitePreferenceStore>(store));
      prefs.SetString("record", "kept");
      ASSERT_TRUE(prefs.Save());
    }
    const std::string bytes = ReadBytes(store);
    ASSERT_TRUE(mount.SetReadOnly(true));

    WarningRecorder warnings;
    // In the killed case the value has to be read through the WAL, on a mount where the side files
    // cannot be changed.
    Preferences prefs(std::make_unique<SqlitePreferenceStore>(store));
    EXPECT_EQ(prefs.GetString("record"), "kept");
    EXPECT_EQ(prefs.saveProblem(), PreferenceSaveProblem::ReadOnly);
    ASSERT_EQ(warnings.Lines().size(), 1u);
    EXPECT_NE(warnings.Lines()[0].find("cannot be written"), std::string::npos) << warnings.Lines()[0];
    prefs.SetString("record", "changed");
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.saveProblem(), PreferenceSaveProblem::ReadOnly);
    EXPECT_EQ(ReadBytes(store), bytes);

    ASSERT_TRUE(mount.SetReadOnly(false));
    // Nothing is set again before this save: the change refused twice is still pending, and the
    // same object can write it once the mount allows it.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.saveProblem(), PreferenceSaveProblem::None);
    // Read through a second Preferences, since prefs itself would answer from memory whether or
    // not the save reached the file.
    EXPECT_EQ(Preferences(std::make_unique<SqlitePreferenceStore>(store)).GetString("record"), "changed");
  }
}

TEST(PreferencesReadOnly, AFirstSaveIntoAFolderThatMayNotBeWrittenSaysSo) {
  test::ScratchMount mount("4m");
  if (!mount.error().empty()) GTEST_SKIP() << mount.error();
  const fs::path store = mount.Path() / "preferences.db";
  ASSERT_TRUE(mount.SetReadOnly(true));
  WarningRecorder warnings;
  Preferences prefs(std::make_unique<SqlitePreferenceStore>(store));
  prefs.SetString("record", "new");
  // There is no store yet, so this save has to create the file, and the read-only mount refuses
  // that.
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.saveProblem(), PreferenceSaveProblem::ReadOnly);
  ASSERT_TRUE(mount.SetReadOnly(false));
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(std::make_unique<SqlitePreferenceStore>(store)).GetString("record"), "new");
}

TEST(PreferencesDiskFull, AFullDiskKeepsTheStoreAsItWasUntilThereIsRoom) {
  test::ScratchMount mount("512k");
  if (!mount.error().empty()) GTEST_SKIP() << mount.error();
  const fs::path store = mount.Path() / "preferences.db";
  {
    Preferences prefs(std::make_unique<SqlitePreferenceStore>(store));
    prefs.SetString("record", "kept");
    ASSERT_TRUE(prefs.Save());
  }
  const std::string bytes = ReadBytes(store);
  // Filled only after the first save, so there is a healthy file whose bytes can be compared after
  // the failed one.
  ASSERT_TRUE(mount.Fill());

  WarningRecorder warnings;
  Preferences prefs(std::make_unique<SqlitePreferenceStore>(store));
  EXPECT_EQ(prefs.GetString("record"), "kept");
  // Far larger than the one short record saved before, so the save needs space that the full disk
  // does not have.
  prefs.SetString("record", std::string(64 * 1024, 'x'));
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.saveProblem(), PreferenceSaveProblem::DiskFull);
  EXPECT_EQ(ReadBytes(store), bytes);

  mount.Unfill();
  // The large value stayed pending through the failure, so freeing space is enough for the same
  // object to save it.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(prefs.saveProblem(), PreferenceSaveProblem::None);
  EXPECT_EQ(Preferences(std::make_unique<SqlitePreferenceStore>(store)).GetString("record").size(), 64u * 1024);
}

// One way to spoil a store file. With unreadable set, the file must be moved aside with one
// warning; otherwise it must be taken as it is, silently. With withSideFiles set, the test adds
// made-up -wal and -shm files that have to move along with it.
struct Damage {
  const char* name;
  // Leaves a file at the store path, given a helper that writes a healthy store there.
  std::function<void(const fs::path& store, const std::function<void()>& writeHealthy)> make;
  bool unreadable;
  bool withSideFiles = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it,
// messages would show the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class PreferencesUnreadable : public PreferencesFile, public testing::WithParamInterface<Damage> {};

TEST_P(PreferencesUnreadable, FileIsKeptAsideWithOneWarningAndAFreshStoreWorks) {
  const Damage& damage = GetParam();
  // The Preferences in this helper is destroyed when the lambda returns, so the store is closed
  // before make goes on to edit its bytes.
  damage.make(store, [this] {
    auto prefs = OpenStore();
    prefs->SetString("alpha", "one");
    // Enough rows to spread over several pages: the DamagedPage case requires a file of more than
    // three times 4096 bytes.
    for (int i = 0; i < 300; ++i) {
      prefs->SetInt("filler." + std::to_string(i), i);
    }
    ASSERT_TRUE(prefs->Save());
  });
  // A failed ASSERT inside make or the helper returns only from that function, so the test has to
  // stop itself here.
  if (HasFatalFailure()) {
    return;
  }
  // Read before the store is opened, because opening may rename the file.
  const std::string original = ReadBytes(store);
  const std::string wal(5000, 'w');
  if (damage.withSideFiles) {
    WriteBytes(fs::path(store) += "-wal", wal);
    WriteBytes(fs::path(store) += "-shm", std::string(32768, 's'));
  }

  WarningRecorder warnings;
  {
    auto prefs = OpenStore();
    EXPECT_FALSE(prefs->HasKey("alpha"));
    prefs->SetInt("after", 1);
    EXPECT_TRUE(prefs->Save());
  }
  // The recorder is still listening, so this second open also shows that the fresh store brings no
  // further warning.
  EXPECT_EQ(OpenStore()->GetInt("after"), 1);

  const std::vector<fs::path> kept = KeptFiles(dir.Path());
  if (!damage.unreadable) {
    EXPECT_TRUE(warnings.Lines().empty());
    EXPECT_TRUE(kept.empty());
    return;
  }
  ASSERT_EQ(warnings.Lines().size(), 1u);
  // Must be fatal: the lines below use the first entry and the range behind it.
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(warnings.Lines()[0].find(kept[0].string()), std::string::npos) << warnings.Lines()[0];
  EXPECT_EQ(ReadBytes(kept[0]), original);
  // SQLite may have made empty side files while reading a WAL-mode file; they go with it.
  const std::vector<fs::path> sideFiles{fs::path(kept[0]) += "-shm", fs::path(kept[0]) += "-wal"};
  const std::vector<fs::path> keptSideFiles(kept.begin() + 1, kept.end());
  // Both lists are in ascending order, -shm before -wal, as std::includes requires. Its check
  // accepts none, one or both of the side files but no other kept file.
  if (damage.withSideFiles) {
    EXPECT_EQ(keptSideFiles, sideFiles);
    EXPECT_EQ(ReadBytes(sideFiles[1]), wal);
  } else {
    EXPECT_TRUE(std::includes(sideFiles.begin(), sideFiles.end(), keptSideFiles.begin(),
                              keptSideFiles.end()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesUnreadable,
    testing::Values(Damage{"NotADatabase",
                           [](const fs::path& store, const auto&) {
                             // The text does not begin with SQLite's header string, so the file is
                             // refused as not being a database at all.
                             std::string text;
                             for (int i = 0; i < 200; ++i) {
                               text += "high score table, line " + std::to_string(i) + "\n";
                             }
                             WriteBytes(store, text);
                           },
                           true, true},
                    Damage{"DamagedPage",
                           [](const fs::path& store, const auto& writeHealthy) {
                             writeHealthy();
                             std::string bytes = ReadBytes(store);
                             ASSERT_GT(bytes.size(), 3u * 4096);
                             // The first 4096 bytes, which hold SQLite's header, stay intact. The
                             // file still looks like a database when opened, and the damage is met
                             // only further in.
                             std::fill_n(bytes.begin() + 4096, 4096, '\xA5');
                             WriteBytes(store, bytes);
                           },
                           true},
                    Damage{"ForeignColumns",
                           [](const fs::path& store, const auto& writeHealthy) {
                             writeHealthy();
                             // Both names have the same length, so no offset in the file moves.
                             // The result is a well-formed database whose table lacks the
                             // int_value column.
                             ReplaceOnce(store, "int_value INTEGER", "int_vaxue INTEGER");
                           },
                           true},
                    Damage{"EmptyFileIsAFreshStore",
                           [](const fs::path& store, const auto&) { WriteBytes(store, ""); },
                           false}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
