// The preference store's rows as any other program may have left them in its file: every kind
// text and every column type. Input lines are rows: a kind byte, a type byte per value column,
// then "key:payload".
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

// Picks the column's SQLite type from one byte, so text, numbers, blobs and nulls can all land
// where the store expects something else. The hash spreads integers over the 64-bit range, and a
// three-byte payload becomes the double 3e300, far beyond any integer.
void Bind(sqlite3_stmt* insert, int column, unsigned char type, const std::string& payload) {
  switch (type % 5) {
    case 0: sqlite3_bind_null(insert, column); break;
    case 1: sqlite3_bind_int64(insert, column, static_cast<sqlite3_int64>(std::hash<std::string>{}(payload))); break;
    case 2: sqlite3_bind_double(insert, column, static_cast<double>(payload.size()) * 1e300); break;
    case 3: sqlite3_bind_text(insert, column, payload.data(), static_cast<int>(payload.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_blob(insert, column, payload.data(), static_cast<int>(payload.size()), SQLITE_TRANSIENT); break;
  }
}

}  // namespace

EMBERGLEN_FUZZ_TARGET(preference_rows) {
  // The process id keeps fuzzers running side by side off each other's file.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("emberglen_fuzz_prefs_" + std::to_string(::getpid()) + ".db");
  std::error_code ec;
  // Each input starts from no database. The side files must go too, or SQLite could apply an
  // earlier input's journal to the new file.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix, ec);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, and it still has to be closed.
    sqlite3_close(db);
    return;
  }
  // No constraints: the file is whatever was written into it.
  sqlite3_exec(db, "PRAGMA synchronous=OFF; CREATE TABLE preferences (key, kind, text_value, int_value)", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO preferences VALUES (?1, ?2, ?3, ?4)", -1, &insert, nullptr);
  std::string_view rest = emberglen::fuzz::Text(data, size);
  static const char* const kKinds[] = {"text", "int", "", "TEXT", "int\n"};
  while (!rest.empty() && insert) {
    // The last line may have no newline; find then gives npos, and the clamps here and below keep
    // the cuts inside the text.
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.size() < 3) continue;
    // For "123vol:80" the bytes are 49, 50 and 51: kind 4, "int\n", then null, then an integer
    // hashed from "80", under the key "vol". Without a colon the whole body is the key and the
    // payload is empty.
    const std::string_view body = line.substr(3);
    const size_t colon = std::min(body.find(':'), body.size());
    const std::string key(body.substr(0, colon));
    const std::string payload(body.substr(std::min(colon + 1, body.size())));
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kKinds[static_cast<unsigned char>(line[0]) % 5], -1, SQLITE_STATIC);
    Bind(insert, 3, static_cast<unsigned char>(line[1]), payload);
    Bind(insert, 4, static_cast<unsigned char>(line[2]), payload);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  // The statement and the connection are closed before the store opens the same file, so it finds
  // every row written and no lock held.
  sqlite3_finalize(insert);
  sqlite3_close(db);
  engine::SqlitePreferenceStore store(file);
  store.Load();
}
