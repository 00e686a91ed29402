#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite table. WAL with synchronous=FULL: a commit is on disk once Commit
// returns, and a process killed at any instant leaves the state before or after the last commit.
// A file that is not a readable store is kept under a new name beside it and a fresh store started;
// any other failure leaves the file alone and the store unusable for this run (logged).
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  explicit SqlitePreferenceStore(std::filesystem::path path);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  PreferenceMap Load() override;
  bool Commit(bool clearFirst, std::span<const PreferenceChange> changes) override;

 private:
  struct Problem {
    bool unreadable = false;
    std::string reason;
  };

  std::optional<Problem> TryOpen();
  std::optional<Problem> Prepare(sqlite3_stmt*& statement, const char* sql);
  std::optional<Problem> QueryText(const char* sql, std::string& result);
  std::optional<Problem> ReadAll(PreferenceMap& entries);
  Problem Failure(int code) const;
  bool WriteChanges(bool clearFirst, std::span<const PreferenceChange> changes);
  void Abandon();
  void CloseConnection();

  std::filesystem::path path;
  sqlite3* db = nullptr;
  sqlite3_stmt* selectAll = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* removeOne = nullptr;
  sqlite3_stmt* removeAll = nullptr;
};

}  // namespace engine
