#include "engine/backend/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kKindText = "text";
constexpr const char* kKindInt = "int";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('text', 'int')),"
    " text_value TEXT,"
    " int_value INTEGER)";
constexpr const char* kSelectAll = "SELECT key, kind, text_value, int_value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, kind, text_value, int_value) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET"
    " kind = excluded.kind, text_value = excluded.text_value, int_value = excluded.int_value";
constexpr const char* kRemove = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM preferences";

// Damage to the file itself; anything else (locked, no permission, disk full) is not the file's
// fault and must never get it moved aside.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

std::optional<PreferenceValue> ReadValue(sqlite3_stmt* row) {
  const std::string kind = ColumnText(row, 1);
  if (kind == kKindText && sqlite3_column_type(row, 2) == SQLITE_TEXT) {
    return ColumnText(row, 2);
  }
  if (kind == kKindInt && sqlite3_column_type(row, 3) == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 3);
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  return std::nullopt;
}

void BindValue(sqlite3_stmt* statement, const PreferenceValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    sqlite3_bind_text(statement, 2, kKindText, -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
  } else {
    sqlite3_bind_text(statement, 2, kKindInt, -1, SQLITE_STATIC);
    sqlite3_bind_int64(statement, 4, std::get<int>(value));
  }
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// Renames the store and its WAL and shared-memory files to one new name, so the kept copy still
// opens with every commit it had. Returns the kept store's name.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& reason) {
  const std::string stamp = UtcStamp();
  fs::path kept;
  std::error_code error;
  for (int attempt = 1;; ++attempt) {
    kept = WithSuffix(path, ".unreadable-" + stamp +
                                (attempt > 1 ? "-" + std::to_string(attempt) : std::string()));
    if (!fs::exists(kept, error) && !fs::exists(WithSuffix(kept, "-wal"), error)) {
      break;
    }
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = WithSuffix(path, suffix);
    if (fs::exists(side, error)) {
      fs::rename(side, WithSuffix(kept, suffix), error);
      if (error) {
        reason = "cannot rename " + side.string() + ": " + error.message();
        return std::nullopt;
      }
    }
  }
  fs::rename(path, kept, error);
  if (error) {
    reason = "cannot rename it: " + error.message();
    return std::nullopt;
  }
  return kept;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path path) : path(std::move(path)) {
  std::optional<Problem> problem = TryOpen();
  if (problem && problem->unreadable) {
    Abandon();
    std::string moveProblem;
    const std::optional<fs::path> kept = MoveAside(this->path, moveProblem);
    if (!kept) {
      Log::Warning("Preferences store " + this->path.string() + " is unreadable (" +
                   problem->reason + ") and could not be moved aside (" + moveProblem +
                   "); preferences are not stored this run");
      return;
    }
    Log::Warning("Preferences store " + this->path.string() + " was unreadable (" +
                 problem->reason + "); kept it as " + kept->string() +
                 " and started a fresh store");
    problem = TryOpen();
  }
  if (problem) {
    Abandon();
    Log::Warning("Preferences store " + this->path.string() + " could not be opened (" +
                 problem->reason + "); preferences are not stored this run");
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() { CloseConnection(); }

std::optional<SqlitePreferenceStore::Problem> SqlitePreferenceStore::TryOpen() {
  std::error_code error;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
  }
  const int opened =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    return Failure(opened);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // quick_check reads every page, so damage shows now, while the file can still be moved aside,
  // rather than in the middle of a later save.
  std::string verdict;
  if (auto problem = QueryText("PRAGMA quick_check", verdict)) {
    return problem;
  }
  if (verdict != "ok") {
    return Problem{true, "quick_check: " + verdict};
  }
  std::string mode;
  if (auto problem = QueryText("PRAGMA journal_mode = WAL", mode)) {
    return problem;
  }
  if (mode != "wal") {
    return Problem{false, "journal mode stays " + mode};
  }
  for (const char* sql : {"PRAGMA synchronous = FULL", kCreateTable}) {
    const int done = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (done != SQLITE_OK) {
      return Failure(done);
    }
  }
  // A table of that name with other columns or no key fails to prepare here: not our store.
  for (auto [statement, sql] :
       {std::pair{&selectAll, kSelectAll}, std::pair{&upsert, kUpsert},
        std::pair{&removeOne, kRemove}, std::pair{&removeAll, kRemoveAll}}) {
    if (auto problem = Prepare(*statement, sql)) {
      return problem;
    }
  }
  PreferenceMap entries;
  return ReadAll(entries);
}

std::optional<SqlitePreferenceStore::Problem> SqlitePreferenceStore::Prepare(
    sqlite3_stmt*& statement, const char* sql) {
  const int prepared =
      sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (prepared == SQLITE_OK) {
    return std::nullopt;
  }
  Problem problem = Failure(prepared);
  // Our own statements only fail to compile against a schema we did not write.
  problem.unreadable = problem.unreadable || (prepared & 0xff) == SQLITE_ERROR;
  return problem;
}

std::optional<SqlitePreferenceStore::Problem> SqlitePreferenceStore::QueryText(
    const char* sql, std::string& result) {
  sqlite3_stmt* statement = nullptr;
  if (auto problem = Prepare(statement, sql)) {
    return problem;
  }
  const int stepped = sqlite3_step(statement);
  std::optional<Problem> problem;
  if (stepped == SQLITE_ROW) {
    result = ColumnText(statement, 0);
  } else {
    problem = Failure(stepped);
  }
  sqlite3_finalize(statement);
  return problem;
}

std::optional<SqlitePreferenceStore::Problem> SqlitePreferenceStore::ReadAll(
    PreferenceMap& entries) {
  std::optional<Problem> problem;
  int stepped;
  while ((stepped = sqlite3_step(selectAll)) == SQLITE_ROW) {
    std::optional<PreferenceValue> value = ReadValue(selectAll);
    if (!value) {
      problem = Problem{true, "entry '" + ColumnText(selectAll, 0) + "' has no valid value"};
      break;
    }
    entries.emplace(ColumnText(selectAll, 0), std::move(*value));
  }
  if (!problem && stepped != SQLITE_DONE) {
    problem = Failure(stepped);
  }
  sqlite3_reset(selectAll);
  return problem;
}

SqlitePreferenceStore::Problem SqlitePreferenceStore::Failure(int code) const {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return Problem{IsDamage(code), message};
}

PreferenceMap SqlitePreferenceStore::Load() {
  PreferenceMap entries;
  if (!db) {
    return entries;
  }
  if (std::optional<Problem> problem = ReadAll(entries)) {
    Log::Warning("Preferences store " + path.string() + " could not be read (" + problem->reason +
                 ")");
    entries.clear();
  }
  return entries;
}

bool SqlitePreferenceStore::Commit(bool clearFirst, std::span<const PreferenceChange> changes) {
  if (!db) {
    Log::Warning("Preferences not saved: store " + path.string() + " is not open");
    return false;
  }
  if (WriteChanges(clearFirst, changes)) {
    return true;
  }
  const std::string reason = sqlite3_errmsg(db);
  if (!sqlite3_get_autocommit(db)) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Log::Warning("Preferences not saved to " + path.string() + " (" + reason + ")");
  return false;
}

bool SqlitePreferenceStore::WriteChanges(bool clearFirst,
                                         std::span<const PreferenceChange> changes) {
  // IMMEDIATE takes the write lock up front, so a busy store fails here, before any change.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return false;
  }
  const auto run = [](sqlite3_stmt* statement) {
    const int stepped = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return stepped == SQLITE_DONE;
  };
  if (clearFirst && !run(removeAll)) {
    return false;
  }
  for (const PreferenceChange& change : changes) {
    sqlite3_stmt* statement = change.value ? upsert : removeOne;
    sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()),
                      SQLITE_STATIC);
    if (change.value) {
      BindValue(statement, *change.value);
    }
    if (!run(statement)) {
      return false;
    }
  }
  return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::Abandon() {
  // Closing would otherwise checkpoint into a file we could not read and delete its WAL.
  if (db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  CloseConnection();
}

void SqlitePreferenceStore::CloseConnection() {
  for (sqlite3_stmt** statement : {&selectAll, &upsert, &removeOne, &removeAll}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db);
  db = nullptr;
}

}  // namespace engine
