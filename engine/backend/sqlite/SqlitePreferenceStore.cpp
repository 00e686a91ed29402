#include "engine/backend/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include <unistd.h>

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

// What keeps a failed open or commit from writing, told apart so the player can be told why.
PreferenceSaveProblem SaveProblemOf(int code, int systemError) {
  const int primary = code & 0xff;
  if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) {
    return PreferenceSaveProblem::DiskFull;
  }
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || systemError == EROFS ||
      systemError == EACCES || systemError == EPERM) {
    return PreferenceSaveProblem::ReadOnly;
  }
  return PreferenceSaveProblem::Unavailable;
}

// The file as an SQLite URI that reads it as it lies, without the lock and side files a WAL store
// needs and a read-only folder cannot hold.
std::string ImmutableUri(const fs::path& path) {
  std::string uri = "file:";
  for (const unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?immutable=1";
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
  // Nothing to read yet: the first commit creates the store, so a first start does not wait on the
  // disk before its first frame.
  std::error_code error;
  if (!fs::exists(this->path, error) && !error && !fs::exists(WithSuffix(this->path, "-wal"), error) && !error) {
    return;
  }
  std::optional<Problem> failure = TryOpen();
  if (failure && failure->unreadable) {
    Abandon();
    std::string moveProblem;
    const std::optional<fs::path> kept = MoveAside(this->path, moveProblem);
    if (!kept) {
      problem = PreferenceSaveProblem::Unavailable;
      Log::Warning("Preferences store " + this->path.string() + " is unreadable (" +
                   failure->reason + ") and could not be moved aside (" + moveProblem +
                   "); preferences are not stored this run");
      return;
    }
    Log::Warning("Preferences store " + this->path.string() + " was unreadable (" +
                 failure->reason + "); kept it as " + kept->string() +
                 " and started a fresh store");
    failure = TryOpen();
  }
  if (!failure) {
    writable = true;
    return;
  }
  Abandon();
  problem = SaveProblemOf(failure->code, failure->systemError);
  // A store that may not be written still holds the player's progress: it is read as it lies.
  if (std::optional<Problem> reading = TryOpenForReading()) {
    Abandon();
    Log::Warning("Preferences store " + this->path.string() + " could not be opened (" +
                 failure->reason + "); preferences are not stored this run");
    return;
  }
  Log::Warning("Preferences store " + this->path.string() + " cannot be written (" +
               failure->reason + "); it is read as it is and every save tries to write again");
}

SqlitePreferenceStore::~SqlitePreferenceStore() { CloseConnection(); }

std::optional<SqlitePreferenceStore::Problem> SqlitePreferenceStore::TryOpen() {
  std::error_code error;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
  }
  // SQLite says only that it cannot open a file it cannot create; the folder tells why.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!fs::exists(path, error) && access(folder.c_str(), W_OK) != 0) {
    const int why = errno;
    return Problem{false, "the folder may not be written (" + std::string(std::strerror(why)) + ")", SQLITE_CANTOPEN,
                   why};
  }
  if (auto failure = OpenConnection(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
    return failure;
  }
  // SQLite quietly opens a file it may not write read-only.
  if (sqlite3_db_readonly(db, "main") == 1) {
    return Problem{false, "the file may not be written", SQLITE_READONLY, EROFS};
  }
  if (auto problem = QuickCheck()) {
    return problem;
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

std::optional<SqlitePreferenceStore::Problem> SqlitePreferenceStore::TryOpenForReading() {
  std::optional<Problem> failure;
  // Without its side files a WAL store on read-only media opens only as immutable.
  for (const auto& [name, flags] :
       {std::pair{path.string(), SQLITE_OPEN_READONLY},
        std::pair{ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
    CloseConnection();
    failure = OpenConnection(name, flags);
    if (!failure) failure = QuickCheck();
    if (!failure) failure = Prepare(selectAll, kSelectAll);
    PreferenceMap entries;
    if (!failure) failure = ReadAll(entries);
    if (!failure) return std::nullopt;
  }
  return failure;
}

std::optional<SqlitePreferenceStore::Problem> SqlitePreferenceStore::OpenConnection(
    const std::string& name, int flags) {
  const int opened = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (opened != SQLITE_OK) {
    return Failure(opened);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return std::nullopt;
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

// quick_check reads every page, so damage shows now, while the file can still be moved aside,
// rather than in the middle of a later save. A row breaking the table's constraints is no damage
// to the file: reading reports that row alone.
std::optional<SqlitePreferenceStore::Problem> SqlitePreferenceStore::QuickCheck() {
  sqlite3_stmt* statement = nullptr;
  if (auto problem = Prepare(statement, "PRAGMA quick_check")) {
    return problem;
  }
  std::optional<Problem> problem;
  int stepped;
  while (!problem && (stepped = sqlite3_step(statement)) == SQLITE_ROW) {
    const std::string verdict = ColumnText(statement, 0);
    if (verdict != "ok" && !verdict.starts_with("CHECK constraint failed in preferences") &&
        !verdict.starts_with("NULL value in preferences.")) {
      problem = Problem{true, "quick_check: " + verdict};
    }
  }
  if (!problem && stepped != SQLITE_DONE) {
    problem = Failure(stepped);
  }
  sqlite3_finalize(statement);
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
    PreferenceMap& entries, std::vector<std::string>* skipped) {
  int stepped;
  while ((stepped = sqlite3_step(selectAll)) == SQLITE_ROW) {
    std::string key = ColumnText(selectAll, 0);
    if (std::optional<PreferenceValue> value = ReadValue(selectAll)) {
      entries.insert_or_assign(std::move(key), std::move(*value));
    } else if (skipped) {
      skipped->push_back(std::move(key));
    }
  }
  std::optional<Problem> problem;
  if (stepped != SQLITE_DONE) {
    problem = Failure(stepped);
  }
  sqlite3_reset(selectAll);
  return problem;
}

SqlitePreferenceStore::Problem SqlitePreferenceStore::Failure(int code) const {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return Problem{IsDamage(code), message, code, db ? sqlite3_system_errno(db) : 0};
}

PreferenceMap SqlitePreferenceStore::Load() {
  PreferenceMap entries;
  if (!db) {
    return entries;
  }
  std::vector<std::string> skipped;
  if (std::optional<Problem> problem = ReadAll(entries, &skipped)) {
    Log::Warning("Preferences store " + path.string() + " could not be read (" + problem->reason +
                 ")");
    entries.clear();
  }
  // Such a row stays as it is in the file until its key is written again.
  for (const std::string& key : skipped) {
    Log::Warning("Preferences store " + path.string() + ": entry '" + key +
                 "' holds no text or 32-bit integer and is left unread");
  }
  return entries;
}

bool SqlitePreferenceStore::Commit(bool clearFirst, std::span<const PreferenceChange> changes) {
  if (!writable && !ReopenForWriting()) {
    return false;
  }
  if (WriteChanges(clearFirst, changes)) {
    problem = PreferenceSaveProblem::None;
    return true;
  }
  const std::string reason = sqlite3_errmsg(db);
  problem = SaveProblemOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
  if (!sqlite3_get_autocommit(db)) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Log::Warning("Preferences not saved to " + path.string() + " (" + reason + ")");
  return false;
}

bool SqlitePreferenceStore::ReopenForWriting() {
  CloseConnection();
  // A file damaged since it was read is not moved aside here: what it held is in memory already.
  if (const std::optional<Problem> failure = TryOpen()) {
    Abandon();
    problem = SaveProblemOf(failure->code, failure->systemError);
    Log::Warning("Preferences not saved: store " + path.string() + " cannot be written (" +
                 failure->reason + ")");
    return false;
  }
  writable = true;
  return true;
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
