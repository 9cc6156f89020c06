#pragma once
// SqliteSettingsStore: the player's settings in one SQLite file, `settings.sqlite3`.
//
// The app opens it once at start-up with `open(dataDir)`, owns it for the whole run and hands it to
// the game as its `SettingsStore`. The engine calls `endFrame()` after every frame and `flush()` at
// exit; the game only reads and writes values.
//
// Every value is read into memory when the store opens, so reads never wait on the disk. Writes
// change the memory copy at once (a read in the same frame sees them) and are remembered as pending;
// `endFrame()` writes all pending changes in one transaction, so a frame's save of many keys lands
// completely or not at all, whenever the process dies. The file uses a write-ahead log with full
// syncs, which keeps a commit of a few keys well under a millisecond. A frame without writes costs
// nothing: no SQL, no allocation.
//
// A commit that fails (disk full, file locked or unwritable) is logged once, returns false and keeps
// the writes pending; the next `endFrame()` tries again, and the game carries on meanwhile.
//
// A file that is not a settings store of ours (not SQLite, damaged, or a database with other
// tables) is never deleted or rewritten: it is renamed to `settings.sqlite3.corrupt-YYYYMMDD-HHMMSS`
// (with its -wal and -shm files, if any), the rename is logged, and the store starts empty. A stored
// row whose type does not match its value reads as the default and stays on disk until overwritten.
//
// Pending writes are not committed by the destructor: call `flush()` first (the app does, at exit).
// Game thread only; SQLite headers stay inside the .cpp.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SettingsOpenFinding;  // what opening found out about the file; defined in the .cpp

class SqliteSettingsStore final : public SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.sqlite3";
  static constexpr int kSchemaVersion = 1;

  // Opens (or creates) `dataDir / kFileName`, creating `dataDir` first if needed. A file that is not
  // a valid store is moved aside and replaced by an empty one. Returns null, after logging why, only
  // when no store can be used at all (directory not writable, file cannot be opened or moved aside);
  // the app then falls back to a `MemorySettingsStore`.
  static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& dataDir);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool hasKey(std::string_view key) const override;

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;

  void forEachValue(std::string_view prefix,
                    const std::function<void(const std::string& key, const SettingValue& value)>& visit) const override;
  bool endFrame() override;

  // True while writes wait for a successful commit.
  bool hasPendingWrites() const { return clearAllPending_ || !dirty_.empty(); }
  // The file this store writes; valid for the store's life.
  const std::filesystem::path& filePath() const { return path_; }

 private:
  // An unreadable value is a row found on disk whose type tag and content disagree: it keeps the key
  // present (hasKey) but reads as the default, exactly like a value of another type.
  struct Unreadable {};
  using Value = std::variant<Unreadable, int, float, std::string>;
  struct Entry {
    Value value;
    bool dirty = false;    // listed in dirty_, written at the next commit
    bool deleted = false;  // a tombstone: reads as absent, erased once its delete is committed
  };
  using Map = std::map<std::string, Entry, std::less<>>;

  SqliteSettingsStore(sqlite3* db, std::filesystem::path path);
  // Checks the freshly opened file, sets it up and reads every value into memory.
  SettingsOpenFinding start();
  SettingsOpenFinding load();

  const Value* find(std::string_view key) const;
  // Returns the live entry for `key`, creating it (or reviving a tombstone) as needed, marked dirty.
  Entry& touch(std::string_view key);
  void markDirty(Map::iterator it);
  bool commit();
  static void bindEntry(sqlite3_stmt* statement, const std::string& key, const Entry& entry);
  bool writeEntry(const std::string& key, const Entry& entry);
  void finalizeStatements();

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  Map values_;
  // Entries changed since the last commit, in the order they were first changed. The capacity is
  // kept between frames, so a steady save rhythm stops allocating after the first frames.
  std::vector<Map::iterator> dirty_;
  bool clearAllPending_ = false;
  // Set by a failed commit so that a failure repeating every frame is logged once.
  bool commitFailing_ = false;

  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* replace_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteEvery_ = nullptr;
};

}  // namespace engine
