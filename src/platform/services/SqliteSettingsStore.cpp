#include "platform/services/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

// What opening found: a usable store, a file that is not one of ours (moved aside), or a failure
// that says nothing about the file's contents (permissions, I/O, a lock), which is never a reason to
// move the player's file.
enum class SettingsVerdict { Usable, NotAStore, Unavailable };

struct SettingsOpenFinding {
  SettingsVerdict verdict = SettingsVerdict::Usable;
  std::string reason;
};

namespace {

using Verdict = SettingsVerdict;
using Finding = SettingsOpenFinding;

constexpr std::string_view kSubsystem = "Settings";

// The type tag kept next to each value. SQLite's own storage classes would almost do, but a tag
// lets a reader tell a float that happens to be stored as NULL (NaN) from a damaged row.
enum class StoredType : int { Int = 1, Float = 2, String = 3 };

constexpr const char* kCreateSchema =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// Companions SQLite keeps next to the database file; they travel with it when it is moved aside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Busy waits only while opening (another instance may be finishing a commit); frames never wait.
constexpr int kOpenBusyTimeoutMs = 250;

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Finding sqliteFailure(sqlite3* db, int rc, std::string_view doing) {
  std::string reason(doing);
  reason.append(": ").append(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return {isDamage(rc) ? Verdict::NotAStore : Verdict::Unavailable, std::move(reason)};
}

// Steps a kept statement once and resets it, so it is ready (and holds no read lock) afterwards.
int run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc;
}

// Runs a one-shot query whose answer is a single integer.
int queryInt(sqlite3* db, const char* sql, int& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      out = sqlite3_column_int(statement, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

// Reads the file's header and schema without writing anything, and says whether it is a store of
// ours, a new empty file, or something else. `isNew` is set for a database without any table.
Finding inspect(sqlite3* db, bool& isNew) {
  int tables = 0;
  int rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", tables);
  if (rc != SQLITE_OK) return sqliteFailure(db, rc, "reading the schema");
  int version = 0;
  rc = queryInt(db, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) return sqliteFailure(db, rc, "reading the schema version");
  isNew = tables == 0 && version == 0;
  if (isNew) return {};
  if (version != SqliteSettingsStore::kSchemaVersion) {
    return {Verdict::NotAStore, "schema version " + std::to_string(version) + ", expected " +
                                    std::to_string(SqliteSettingsStore::kSchemaVersion)};
  }

  // The exact columns, so that a table of someone else's that happens to be called "settings" is
  // not mistaken for ours.
  struct Column {
    const char* name;
    const char* type;
    int primaryKey;
  };
  static constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "", 0}};
  sqlite3_stmt* info = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('settings') ORDER BY cid", -1, &info,
                          nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(db, rc, "reading the settings table");
  std::size_t seen = 0;
  bool matches = true;
  while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
    if (seen < std::size(kColumns)) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
      const Column& want = kColumns[seen];
      matches = matches && name && type && sqlite3_stricmp(name, want.name) == 0 &&
                sqlite3_stricmp(type, want.type) == 0 && sqlite3_column_int(info, 2) == want.primaryKey;
    }
    ++seen;
  }
  sqlite3_finalize(info);
  if (rc != SQLITE_DONE) return sqliteFailure(db, rc, "reading the settings table");
  if (seen == 0) return {Verdict::NotAStore, "no settings table"};
  if (!matches || seen != std::size(kColumns)) return {Verdict::NotAStore, "the settings table has other columns"};

  // A page-level check: a torn or truncated file can carry an intact header and schema.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(db, rc, "checking the file");
  Finding finding;
  rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (!answer || std::string_view(answer) != "ok") {
      finding = {Verdict::NotAStore, std::string("integrity check: ") + (answer ? answer : "no answer")};
    }
  } else {
    finding = sqliteFailure(db, rc, "checking the file");
  }
  sqlite3_finalize(check);
  return finding;
}

std::string timestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text, length);
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

bool anyExists(const std::filesystem::path& candidate) {
  std::error_code ec;
  if (std::filesystem::exists(candidate, ec)) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (std::filesystem::exists(withSuffix(candidate, suffix), ec)) return true;
  }
  return false;
}

// Renames the file and its companions to `<file>.corrupt-<timestamp>[-N]` (a second damaged file
// in the same second gets a number rather than overwriting the first). Companions move first: a
// main file left without its log is never mistaken for a fresh database next to an old log.
bool moveAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + timestampNow();
  movedTo = base;
  for (int n = 2; anyExists(movedTo); ++n) movedTo = base + "-" + std::to_string(n);

  std::error_code ec;
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = withSuffix(file, suffix);
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, withSuffix(movedTo, suffix), ec);
    if (ec) {
      error = "could not move " + companion.string() + ": " + ec.message();
      return false;
    }
  }
  std::filesystem::rename(file, movedTo, ec);
  if (ec) {
    error = "could not move " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// SQLite deletes the write-ahead log of an empty database file when it opens it. An empty main
// file beside a non-empty log is no store we made (the header is written before any log), so the
// log is kept by treating the pair as damaged instead.
bool emptyFileWithLog(const std::filesystem::path& file) {
  std::error_code ec;
  const auto mainSize = std::filesystem::file_size(file, ec);
  if (ec || mainSize != 0) return false;
  const auto logSize = std::filesystem::file_size(withSuffix(file, "-wal"), ec);
  return !ec && logSize > 0;
}

// SQLite takes a file too short for its header for an empty database and writes a new one over
// it. A non-empty file that does not begin with the header of an SQLite database was never a
// store of ours, however short.
bool lacksDatabaseHeader(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size == 0) return false;
  static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its terminating zero
  char head[sizeof kHeader] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;  // unreadable: that says nothing about the contents, SQLite will report it
  in.read(head, sizeof head);
  return in.gcount() < static_cast<std::streamsize>(sizeof head) || std::memcmp(head, kHeader, sizeof head) != 0;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  finalizeStatements();
  sqlite3_close_v2(db_);
}

void SqliteSettingsStore::finalizeStatements() {
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &replace_, &deleteOne_, &deleteEvery_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    Log::error(kSubsystem, "could not create " + dataDir.string() + ": " + ec.message() +
                               "; settings will not be saved this session");
    return nullptr;
  }
  const std::filesystem::path path = dataDir / kFileName;

  // At most two rounds: the file as found, then a fresh one after the old was moved aside.
  for (int round = 0; round < 2; ++round) {
    Finding finding;
    std::unique_ptr<SqliteSettingsStore> store;
    if (emptyFileWithLog(path)) {
      finding = {Verdict::NotAStore, "empty database file with a non-empty write-ahead log"};
    } else if (lacksDatabaseHeader(path)) {
      finding = {Verdict::NotAStore, "the file does not begin with a database header"};
    } else {
      sqlite3* db = nullptr;
      const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      // The handle exists even when opening failed and must be closed; the store's destructor does.
      store.reset(new SqliteSettingsStore(db, path));
      finding = rc == SQLITE_OK ? store->start() : sqliteFailure(db, rc, "opening");
    }
    if (finding.verdict == Verdict::Usable) return store;

    // Close before renaming. Closing writes nothing here: checkpoint-on-close stays off until the
    // file has been found to be ours.
    store.reset();
    if (finding.verdict == Verdict::Unavailable || round > 0) {
      Log::error(kSubsystem, "could not open " + path.string() + " (" + finding.reason +
                                 "); settings will not be saved this session");
      return nullptr;
    }
    std::filesystem::path movedTo;
    std::string error;
    if (!moveAside(path, movedTo, error)) {
      Log::error(kSubsystem, path.string() + " is not a valid settings store (" + finding.reason + ") and " + error +
                                 "; settings will not be saved this session");
      return nullptr;
    }
    Log::error(kSubsystem, path.string() + " is not a valid settings store (" + finding.reason + "); moved it to " +
                               movedTo.string() + " and starting with default settings");
  }
  return nullptr;
}

Finding SqliteSettingsStore::start() {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
  // Until the file is known to be ours, closing must not checkpoint a log into it or delete the log.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool isNew = false;
  Finding finding = inspect(db_, isNew);
  if (finding.verdict != Verdict::Usable) return finding;

  // A file that cannot use a write-ahead log (some network file systems) still commits atomically
  // with a rollback journal, only slower; worth a line in the log, not a reason to give up.
  sqlite3_stmt* mode = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(mode);
  if (rc == SQLITE_ROW) {
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    if (!answer || sqlite3_stricmp(answer, "wal") != 0) {
      Log::error(kSubsystem, path_.string() + " cannot use a write-ahead log (journal mode " +
                                 (answer ? answer : "unknown") + "); saves will be slower");
    }
    rc = SQLITE_OK;
  }
  sqlite3_finalize(mode);
  if (rc != SQLITE_OK) return sqliteFailure(db_, rc, "switching to the write-ahead log");
  rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(db_, rc, "setting full syncs");

  if (isNew) {
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Finding failed = sqliteFailure(db_, rc, "creating the settings table");
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return failed;
    }
  }

  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } kStatements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      // REPLACE rather than an upsert clause: the same effect for a table without other columns,
      // and measured at fewer than half of SQLite's allocations per key.
      {&replace_, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)"},
      {&deleteOne_, "DELETE FROM settings WHERE key = ?1"},
      {&deleteEvery_, "DELETE FROM settings"},
  };
  for (const auto& [statement, sql] : kStatements) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return sqliteFailure(db_, rc, "preparing statements");
  }

  finding = load();
  if (finding.verdict != Verdict::Usable) return finding;

  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db_, 0);
  return {};
}

Finding SqliteSettingsStore::load() {
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &rows, nullptr);
  if (rc != SQLITE_OK) return sqliteFailure(db_, rc, "reading settings");

  int unreadable = 0;
  std::string firstUnreadable;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
      // Only a foreign writer stores a key that is not text; such a row cannot be addressed by the
      // game, so it is left alone on disk (deleteAll still removes it).
      if (unreadable++ == 0) firstUnreadable = "(a key that is not text)";
      continue;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));

    Value value{Unreadable{}};
    const int columnType = sqlite3_column_type(rows, 2);
    switch (static_cast<StoredType>(sqlite3_column_int(rows, 1))) {
      case StoredType::Int:
        if (columnType == SQLITE_INTEGER) {
          const sqlite3_int64 number = sqlite3_column_int64(rows, 2);
          if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            value = static_cast<int>(number);
          }
        }
        break;
      case StoredType::Float:
        if (columnType == SQLITE_FLOAT || columnType == SQLITE_INTEGER) {
          const double number = sqlite3_column_double(rows, 2);
          const auto single = static_cast<float>(number);
          // A finite double beyond the float range was not written by this store.
          if (std::isfinite(single) || !std::isfinite(number)) value = single;
        } else if (columnType == SQLITE_NULL) {
          // SQLite stores a NaN as NULL.
          value = std::numeric_limits<float>::quiet_NaN();
        }
        break;
      case StoredType::String:
        if (columnType == SQLITE_TEXT) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
          value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(rows, 2)));
        }
        break;
    }
    if (std::holds_alternative<Unreadable>(value) && unreadable++ == 0) firstUnreadable = key;
    values_.insert_or_assign(std::move(key), Entry{std::move(value)});
  }
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) return sqliteFailure(db_, rc, "reading settings");

  if (unreadable > 0) {
    Log::error(kSubsystem, std::to_string(unreadable) + " stored value(s) in " + path_.string() +
                               " do not match their type and read as defaults (first key: '" + firstUnreadable +
                               "')");
  }
  return {};
}

const SqliteSettingsStore::Value* SqliteSettingsStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.deleted) return nullptr;
  return &it->second.value;
}

int SqliteSettingsStore::getInt(std::string_view key, int defaultValue) const {
  const Value* value = find(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : defaultValue;
}

float SqliteSettingsStore::getFloat(std::string_view key, float defaultValue) const {
  const Value* value = find(key);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : defaultValue;
}

std::string SqliteSettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool SqliteSettingsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void SqliteSettingsStore::markDirty(Map::iterator it) {
  if (it->second.dirty) return;
  it->second.dirty = true;
  dirty_.push_back(it);
}

SqliteSettingsStore::Entry& SqliteSettingsStore::touch(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{}).first;
  } else {
    it->second.deleted = false;
  }
  markDirty(it);
  return it->second;
}

void SqliteSettingsStore::setInt(std::string_view key, int value) { touch(key).value = value; }

void SqliteSettingsStore::setFloat(std::string_view key, float value) { touch(key).value = value; }

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
  Entry& entry = touch(key);
  // Assigning into the string already there reuses its buffer.
  if (auto* text = std::get_if<std::string>(&entry.value)) {
    text->assign(value);
  } else {
    entry.value.emplace<std::string>(value);
  }
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
  // The memory copy mirrors the file plus pending writes, so a key unknown here is not on disk.
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.deleted) return;
  it->second.deleted = true;
  it->second.value = Unreadable{};
  markDirty(it);
}

void SqliteSettingsStore::deleteAll() {
  dirty_.clear();
  values_.clear();
  clearAllPending_ = true;
}

bool SqliteSettingsStore::endFrame() {
  if (!hasPendingWrites()) return true;
  return commit();
}

// Binds one pending change to `statement` (key first, then type tag and value for a write).
void SqliteSettingsStore::bindEntry(sqlite3_stmt* statement, const std::string& key, const Entry& entry) {
  // The key and text outlive the statement's use of them (it is reset before the commit returns),
  // so SQLite need not copy them.
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (entry.deleted) return;
  if (const int* number = std::get_if<int>(&entry.value)) {
    sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Int));
    sqlite3_bind_int(statement, 3, *number);
  } else if (const float* real = std::get_if<float>(&entry.value)) {
    sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Float));
    sqlite3_bind_double(statement, 3, static_cast<double>(*real));
  } else if (const std::string* text = std::get_if<std::string>(&entry.value)) {
    sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::String));
    sqlite3_bind_text64(statement, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
}

bool SqliteSettingsStore::writeEntry(const std::string& key, const Entry& entry) {
  // A row loaded as unreadable and never touched since is not dirty, so every live entry here has
  // a value to write.
  sqlite3_stmt* statement = entry.deleted ? deleteOne_ : replace_;
  bindEntry(statement, key, entry);
  return run(statement) == SQLITE_DONE;
}

bool SqliteSettingsStore::commit() {
  bool ok = run(begin_) == SQLITE_DONE;
  if (ok && clearAllPending_) ok = run(deleteEvery_) == SQLITE_DONE;
  for (std::size_t i = 0; ok && i < dirty_.size(); ++i) ok = writeEntry(dirty_[i]->first, dirty_[i]->second);
  if (ok) ok = run(commit_) == SQLITE_DONE;

  if (!ok) {
    // Taken before the rollback, which replaces SQLite's last error.
    if (!commitFailing_) {
      Log::error(kSubsystem, "could not save settings to " + path_.string() + ": " + sqlite3_errmsg(db_) +
                                 "; will retry at the end of the next frame");
    }
    commitFailing_ = true;
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    return false;
  }

  for (const Map::iterator& it : dirty_) {
    if (it->second.deleted) {
      values_.erase(it);
    } else {
      it->second.dirty = false;
    }
  }
  dirty_.clear();
  clearAllPending_ = false;
  commitFailing_ = false;
  return true;
}

void SqliteSettingsStore::forEachValue(
    std::string_view prefix, const std::function<void(const std::string& key, const SettingValue& value)>& visit) const {
  for (auto it = values_.lower_bound(prefix); it != values_.end() && std::string_view(it->first).substr(0, prefix.size()) == prefix; ++it) {
    const Entry& e = it->second;
    if (e.deleted) continue;
    if (const int* i = std::get_if<int>(&e.value)) {
      visit(it->first, *i);
    } else if (const float* f = std::get_if<float>(&e.value)) {
      visit(it->first, *f);
    } else if (const std::string* s = std::get_if<std::string>(&e.value)) {
      visit(it->first, *s);
    }
  }
}

}  // namespace engine
