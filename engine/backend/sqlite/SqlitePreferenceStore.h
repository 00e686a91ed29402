#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite table. WAL with synchronous=FULL: a commit is on disk once Commit
// returns, and a process killed at any instant leaves the state before or after the last commit.
// A file that is not a readable store is kept under a new name beside it and a fresh store started.
// A row that cannot be read is logged and left alone; the others load. A store that cannot be
// written (read-only folder, full disk) is read without writing, and every commit tries to open it
// for writing again; any other failure leaves the file alone (logged).
// A store that does not exist yet is created by the first commit.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(std::filesystem::path path);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  PreferenceMap Load() override;
  bool Commit(bool clearFirst, std::span<const PreferenceChange> changes) override;
  PreferenceSaveProblem saveProblem() const override { return problem; }

 private:
  struct Problem {
    bool unreadable = false;
    std::string reason;
    int code = 0;
    int systemError = 0;
  };

  std::optional<Problem> TryOpen();
  std::optional<Problem> TryOpenForReading();
  std::optional<Problem> OpenConnection(const std::string& name, int flags);
  std::optional<Problem> Prepare(sqlite3_stmt*& statement, const char* sql);
  std::optional<Problem> QuickCheck();
  std::optional<Problem> QueryText(const char* sql, std::string& result);
  std::optional<Problem> ReadAll(PreferenceMap& entries, std::vector<std::string>* skipped = nullptr);
  Problem Failure(int code) const;
  bool WriteChanges(bool clearFirst, std::span<const PreferenceChange> changes);
  bool ReopenForWriting();
  void Abandon();
  void CloseConnection();

  std::filesystem::path path;
  PreferenceSaveProblem problem = PreferenceSaveProblem::None;
  bool writable = false;
  sqlite3* db = nullptr;
  sqlite3_stmt* selectAll = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* removeOne = nullptr;
  sqlite3_stmt* removeAll = nullptr;
};

}  // namespace engine
