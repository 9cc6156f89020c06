/*
 * Runs one set of contract tests against both the in-memory and the SQLite settings store, then
 * tests the SQLite store's file handling, and last the choice of the data directory. A typical
 * case writes through the store, commits with endFrame() or flush(), and then checks the result
 * through a reopened store or a separate raw connection to the same file. Small guard classes
 * change the process or the file system for one scope (directory, size limit, file permission,
 * environment) and undo it on destruction, so the order in which they are declared matters.
 * Captured log lines are checked too, since a repeated failure must be reported only once. The
 * heaviest test kills a child process again and again while it is saving, and checks that only
 * whole frames survive.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DataDir.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SqliteSettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh directory per test, removed with everything in it afterwards.
class TempDir {
 public:
  // mkdtemp() replaces the trailing X characters in place, which is why the pattern is built as a
  // mutable string and copied to path_ only afterwards. A constructor cannot use the ASSERT
  // macros, so a failure is recorded with ADD_FAILURE and the test runs on.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "bm-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload reports failure through ec, so a directory that cannot be removed
    // does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The whole file, or an empty string when there is none.
std::string readBytes(const fs::path& file) {
  // The error_code overload turns a missing file into the empty result below instead of an
  // exception. Callers therefore cannot tell a missing file from an empty one.
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return {};
  std::string bytes(size, '\0');
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
  return bytes;
}

// Replaces whatever the file held; empty bytes still create a file of length zero. The stream is a
// temporary, so it is flushed and closed before the function returns and a store can be opened on
// the file at once.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, independent connection: sees only what the store has committed, and builds the
// foreign files the store must refuse.
class RawDb {
 public:
  // sqlite3_open() creates a database when the file does not exist, which makeForeign() relies on.
  // SQLite normally hands out a handle even when opening fails, so the destructor closes db_ in
  // both cases.
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs all the statements in the string, separated by semicolons. SQLite allocates the error
  // text, so it is released with sqlite3_free(), which accepts null when there was no error.
  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
  }
  // Returns the first column of the first row as text, with SQLite converting numbers. A NULL
  // value gives "<null>" and is no failure; a query without a row or with an error gives "<no
  // row>" and fails the test.
  std::string text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string out = "<no row>";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      // The text belongs to the statement and dies with sqlite3_finalize(), so it is copied into
      // out first.
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      out = value ? value : "<null>";
    } else {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return out;
  }
  // std::stoi throws on "<no row>" and "<null>", so a query used here must yield a number that
  // fits an int.
  int number(const std::string& sql) { return std::stoi(text(sql)); }

 private:
  sqlite3* db_ = nullptr;
};

// Uses EXPECT because ASSERT needs a void function. The result can still be null, so a caller that
// goes on to use the store checks it with ASSERT_NE.
std::unique_ptr<SqliteSettingsStore> openStore(const fs::path& dir) {
  auto store = SqliteSettingsStore::open(dir);
  EXPECT_NE(store, nullptr) << "store in " << dir << " did not open";
  return store;
}

// "k" + std::to_string(i), spelled so that GCC 12 does not see a false -Wrestrict in it.
std::string numbered(std::string_view prefix, long long n) {
  std::string out(prefix);
  out += std::to_string(n);
  return out;
}

// Compares the representation, not the value: 0.0f == -0.0f is true, but their bits differ, and a
// store that lost the sign would go unnoticed with ==. NaN is tested separately with isnan, so its
// exact bits are not demanded.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// ---------------------------------------------------------------------------------------------
// The contract both stores keep. Each case checks what it wrote twice: at once (the memory copy)
// and, for the SQLite store, again after a commit and a reopen from the file.

struct MemoryBackend {
  // The directory is ignored, and kReopens is false because there is no file to read the values
  // back from.
  static std::unique_ptr<SettingsStore> open(const fs::path&) { return std::make_unique<MemorySettingsStore>(); }
  static constexpr bool kReopens = false;
};

struct SqliteBackend {
  static std::unique_ptr<SettingsStore> open(const fs::path& dir) { return SqliteSettingsStore::open(dir); }
  static constexpr bool kReopens = true;
};

// Holds one store per test, made by the backend under test, and fails any case that leaves a line
// in the log.
template <typename Backend>
class SettingsStoreContract : public ::testing::Test {
 protected:
  // A fatal failure in SetUp() makes GoogleTest skip the test body, so the bodies can use the
  // store without a null check.
  void SetUp() override {
    store_ = Backend::open(dir_.path());
    ASSERT_NE(store_, nullptr);
  }
  // No case here has a reason to log anything.
  void TearDown() override { EXPECT_EQ(log_.lines(), std::vector<std::string>{}); }

  // The reference is good only until checkNowAndAfterReopen() replaces the store. Tests that go on
  // after that call fetch it again.
  SettingsStore& store() { return *store_; }

  // Runs `check` now, then commits the frame and, where the store is a file, reopens it and runs
  // `check` on what was read back.
  void checkNowAndAfterReopen(const std::function<void(const SettingsStore&)>& check) {
    {
      SCOPED_TRACE("before the commit");
      check(*store_);
    }
    // A fatal failure here returns from this helper only; the calling test carries on with its
    // next statement.
    ASSERT_TRUE(store_->endFrame());
    if (Backend::kReopens) {
      // The old store is destroyed before the new one opens, so its connection is closed and the
      // second check can only see what reached the file.
      store_.reset();
      store_ = Backend::open(dir_.path());
      ASSERT_NE(store_, nullptr);
      SCOPED_TRACE("after reopening the file");
      check(*store_);
    }
  }

  // Members are destroyed in reverse order: the store closes its file first, and the directory is
  // removed last.
  TempDir dir_;
  LogCapture log_;
  std::unique_ptr<SettingsStore> store_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Gives the typed suites readable names in place of the numbers 0 and 1. The index argument is not
// needed because the type alone decides.
class BackendNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(SettingsStoreContract, Backends, BackendNames);

// Covers both the implicit defaults (0, 0.0f and the empty string) and the caller's own. The final
// endFrame() checks that a frame without writes also counts as a success.
TYPED_TEST(SettingsStoreContract, MissingKeysReadAsTheGivenDefaults) {
  const SettingsStore& store = this->store();
  EXPECT_FALSE(store.hasKey("iCoin"));
  EXPECT_EQ(store.getInt("iCoin"), 0);
  EXPECT_EQ(store.getInt("iCoin", 150), 150);
  EXPECT_EQ(store.getFloat("fVolume"), 0.0f);
  EXPECT_EQ(store.getFloat("fVolume", 0.8f), 0.8f);
  EXPECT_EQ(store.getString("sName"), "");
  EXPECT_EQ(store.getString("sName", "player"), "player");
  EXPECT_TRUE(this->store().endFrame());
}

// The stored values are read back with defaults that differ from them, such as 99 or "default", so
// a lost value cannot pass as a correct one.
TYPED_TEST(SettingsStoreContract, EveryValueRoundTripsExactlyUnderAnyKey) {
  struct IntCase {
    std::string key;
    int value;
  };
  struct FloatCase {
    std::string key;
    float value;
  };
  struct StringCase {
    std::string key;
    std::string value;
  };
  // Keys come from game code and from outside (level ids, server answers): quotes, SQL, NUL bytes
  // and non-ASCII must all stay plain keys.
  const std::vector<IntCase> ints = {
      {"i0", 0}, {"iMin", std::numeric_limits<int>::min()}, {"iMax", std::numeric_limits<int>::max()},
      {"", -1},  {"Level_007 stars", 3},                      {"'); DROP TABLE settings; --", 42},
      {"k\0ey"s, 5}, {"k", 6},
  };
  // These values break easily on a detour through text or double: the sign of zero, the smallest
  // denormal, the infinities, and fractions such as 0.1f that have no exact binary form.
  const std::vector<FloatCase> floats = {
      {"f0.1", 0.1f},
      {"fNegZero", -0.0f},
      {"fMax", std::numeric_limits<float>::max()},
      {"fDenorm", std::numeric_limits<float>::denorm_min()},
      {"fInf", std::numeric_limits<float>::infinity()},
      {"fNegInf", -std::numeric_limits<float>::infinity()},
      {"fThird", 1.0f / 3.0f},
  };
  const std::vector<StringCase> strings = {
      {"sEmpty", ""},
      {"sPlain", "Brindlemoor"},
      {"sUnicode", "Ærø — ✓ 木"},
      {"sNul", "a\0b\0"s},
      {"sQuote", "it's \"quoted\"; DELETE FROM settings;"},
      {"sLong", std::string(100000, 'x') + "end"},
      {"ключ", "value under a Cyrillic key"},
  };
  SettingsStore& store = this->store();
  // The key "k\0ey" is written as 5 and then "k" as 6. A store that cut keys at the NUL byte would
  // treat them as one key and read 6 for both.
  for (const auto& c : ints) store.setInt(c.key, c.value);
  for (const auto& c : floats) store.setFloat(c.key, c.value);
  for (const auto& c : strings) store.setString(c.key, c.value);
  // NaN is unequal to itself, so it cannot go through the table of expected values. SQLite turns a
  // bound NaN into NULL, which the store has to read back as NaN.
  store.setFloat("fNaN", std::numeric_limits<float>::quiet_NaN());

  this->checkNowAndAfterReopen([&](const SettingsStore& s) {
    for (const auto& c : ints) {
      EXPECT_TRUE(s.hasKey(c.key)) << c.key;
      EXPECT_EQ(s.getInt(c.key, 99), c.value) << c.key;
    }
    for (const auto& c : floats) EXPECT_TRUE(sameBits(s.getFloat(c.key, 99.0f), c.value)) << c.key;
    for (const auto& c : strings) EXPECT_EQ(s.getString(c.key, "default"), c.value) << c.key;
    EXPECT_TRUE(std::isnan(s.getFloat("fNaN", 1.0f)));
  });
}

// A type mismatch does not convert and does not hide the key: hasKey() stays true, yet the string
// "12" read as an int gives the default 7 and the int 12 read as a float gives 7.5f.
TYPED_TEST(SettingsStoreContract, AValueOfAnotherTypeReadsAsTheDefault) {
  SettingsStore& store = this->store();
  store.setInt("int", 12);
  store.setFloat("float", 2.5f);
  store.setString("string", "12");
  this->checkNowAndAfterReopen([](const SettingsStore& s) {
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(s.hasKey(key)) << key;
    EXPECT_EQ(s.getInt("float", 7), 7);
    EXPECT_EQ(s.getInt("string", 7), 7);
    EXPECT_EQ(s.getFloat("int", 7.5f), 7.5f);
    EXPECT_EQ(s.getFloat("string", 7.5f), 7.5f);
    EXPECT_EQ(s.getString("int", "d"), "d");
    EXPECT_EQ(s.getString("float", "d"), "d");
  });
}

// Key "c" goes from text to float and "d" from float to int within one frame. Reading them under
// the old type must give the default, which shows that the earlier value is gone and not kept
// beside the new one.
TYPED_TEST(SettingsStoreContract, TheLastWriteOfAFrameWinsAndCanChangeTheType) {
  SettingsStore& store = this->store();
  store.setInt("a", 1);
  store.setInt("a", 2);
  store.setString("b", std::string(64, 'x'));
  store.setString("b", "short");
  store.setString("c", "was text");
  store.setFloat("c", 0.25f);
  store.setFloat("d", 1.0f);
  store.setInt("d", 4);
  this->checkNowAndAfterReopen([](const SettingsStore& s) {
    EXPECT_EQ(s.getInt("a"), 2);
    EXPECT_EQ(s.getString("b"), "short");
    EXPECT_EQ(s.getFloat("c"), 0.25f);
    EXPECT_EQ(s.getString("c", "gone"), "gone");
    EXPECT_EQ(s.getInt("d"), 4);
    EXPECT_EQ(s.getFloat("d", -1.0f), -1.0f);
  });
  // A later frame overwrites what an earlier frame committed.
  this->store().setInt("a", 3);
  this->store().setString("b", "longer than before");
  this->checkNowAndAfterReopen([](const SettingsStore& s) {
    EXPECT_EQ(s.getInt("a"), 3);
    EXPECT_EQ(s.getString("b"), "longer than before");
  });
}

TYPED_TEST(SettingsStoreContract, DeleteKeyRemovesOnlyThatKeyWhetherCommittedOrNot) {
  this->store().setInt("kept", 1);
  this->store().setInt("committed", 2);
  // The empty check is deliberate: the call is used only to commit and, for SQLite, reopen, so
  // that "kept" and "committed" come from an earlier frame.
  this->checkNowAndAfterReopen([](const SettingsStore&) {});

  SettingsStore& store = this->store();
  // Four paths through the pending state: deleting a committed key, deleting one that does not
  // exist, deleting one written in the same frame, and writing again after a delete. In the last,
  // the key must end up as the string "again", not as the int 4 and not as missing.
  store.deleteKey("committed");
  store.deleteKey("never there");
  store.setInt("born and gone", 3);
  store.deleteKey("born and gone");
  store.setInt("gone and back", 4);
  store.deleteKey("gone and back");
  store.setString("gone and back", "again");
  this->checkNowAndAfterReopen([](const SettingsStore& s) {
    EXPECT_EQ(s.getInt("kept"), 1);
    EXPECT_FALSE(s.hasKey("committed"));
    EXPECT_EQ(s.getInt("committed", -1), -1);
    EXPECT_FALSE(s.hasKey("never there"));
    EXPECT_FALSE(s.hasKey("born and gone"));
    EXPECT_EQ(s.getString("gone and back"), "again");
  });
}

TYPED_TEST(SettingsStoreContract, DeleteAllClearsEveryKeyButKeepsLaterWritesOfTheSameFrame) {
  for (int i = 0; i < 20; ++i) this->store().setInt(numbered("old", i), i);
  this->checkNowAndAfterReopen([](const SettingsStore& s) { EXPECT_EQ(s.getInt("old19"), 19); });

  SettingsStore& store = this->store();
  // One key is written before the wipe and two after it. "old3" was committed as 3, so reading 33
  // afterwards shows that the wipe was applied before the later write and not after it.
  store.setInt("before the wipe", 1);
  store.deleteAll();
  store.setInt("old3", 33);
  store.setString("after the wipe", "kept");
  this->checkNowAndAfterReopen([](const SettingsStore& s) {
    EXPECT_FALSE(s.hasKey("old0"));
    EXPECT_FALSE(s.hasKey("old19"));
    EXPECT_FALSE(s.hasKey("before the wipe"));
    EXPECT_EQ(s.getInt("old3"), 33);
    EXPECT_EQ(s.getString("after the wipe"), "kept");
  });
}

TYPED_TEST(SettingsStoreContract, ListsTheLiveValuesUnderAPrefixInKeyOrderWithTheirTypes) {
  this->store().setInt("Slot_01_iExp", 5);
  this->store().setFloat("Slot_01_fVolume", 0.25f);
  this->store().setString("Slot_01_sName", "Ada");
  this->store().setInt("Slot_01_gone", 1);
  this->store().setInt("Slot_02_iExp", 9);
  this->store().setInt("Slot_0", 7);  // the prefix itself is a key under it
  this->store().setInt("Slot", 8);
  this->checkNowAndAfterReopen([](const SettingsStore&) {});
  SettingsStore& store = this->store();
  store.deleteKey("Slot_01_gone");
  store.setInt("Slot_01_iExp", 6);  // not yet committed: listed as it reads
  // Expected is the merged view of committed and pending state: the deleted key is absent although
  // it is still in the file, and iExp reads 6 although 5 was committed.
  std::vector<std::pair<std::string, SettingValue>> listed;
  store.forEachValue("Slot_01_", [&listed](const std::string& key, const SettingValue& value) {
    listed.emplace_back(key, value);
  });
  // Key order puts fVolume before iExp before sName. The comparison covers the type held in
  // SettingValue as well, so an int listed as a float would fail.
  const std::vector<std::pair<std::string, SettingValue>> expected = {
      {"Slot_01_fVolume", 0.25f}, {"Slot_01_iExp", 6}, {"Slot_01_sName", std::string("Ada")}};
  EXPECT_EQ(listed, expected);
  // "Slot" is shorter than the prefix and does not match, and "Slot_01_gone" was deleted, so
  // neither adds to the count of five.
  int iCount = 0;
  store.forEachValue("Slot_0", [&iCount](const std::string&, const SettingValue&) { ++iCount; });
  EXPECT_EQ(iCount, 5) << "Slot_0 itself, three of slot 1, one of slot 2";
}

// ---------------------------------------------------------------------------------------------
// The SQLite store and its file.

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  // Spells out the path independently of the store, so tests can prepare the file before a store
  // exists.
  fs::path file() const { return dir_.path() / SqliteSettingsStore::kFileName; }

  TempDir dir_;
  LogCapture log_;
};

TEST_F(SqliteSettingsStoreTest, CreatesItsDirectoryAndAVersionedWalFile) {
  // Neither "share" nor "brindlemoor" exists yet, so opening has to create both levels.
  const fs::path nested = dir_.path() / "share" / "brindlemoor";
  auto store = openStore(nested);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->filePath(), nested / "settings.sqlite3");
  store->setInt("i", 1);
  store->setFloat("f", 0.1f);
  store->setString("s", "x");
  // The raw connection below sees only committed data, so the values must be flushed first.
  ASSERT_TRUE(store->flush());

  RawDb raw(store->filePath());
  EXPECT_EQ(raw.number("PRAGMA user_version"), SqliteSettingsStore::kSchemaVersion);
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  // Floats are stored as the REAL nearest the single-precision value, tagged by type.
  EXPECT_EQ(raw.text("SELECT group_concat(key || ':' || type || ':' || typeof(value), ',') FROM "
                     "(SELECT * FROM settings ORDER BY key)"),
            "f:2:real,i:1:integer,s:3:text");
  // 0.1f widened to double is about 0.10000000149, not the double nearest 0.1, so the comparison
  // gives 0. A result of 1 would mean the value had been rounded through decimal text.
  EXPECT_EQ(raw.text("SELECT value = CAST(0.1 AS REAL) FROM settings WHERE key = 'f'"), "0");
  EXPECT_EQ(log_.lines(), std::vector<std::string>{});
}

// SQLite takes a file of zero bytes as a new, empty database, so nothing may be logged or moved
// aside. The damage case with a write-ahead log beside an empty file is the counterpart.
TEST_F(SqliteSettingsStoreTest, AnEmptyFileIsANewStoreNotADamagedOne) {
  writeBytes(file(), "");
  auto store = openStore(dir_.path());
  ASSERT_NE(store, nullptr);
  store->setInt("a", 1);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(log_.lines(), std::vector<std::string>{});
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
}

TEST_F(SqliteSettingsStoreTest, AFrameIsInvisibleUntilEndFrameAndThenCompleteAtOnce) {
  auto store = openStore(dir_.path());
  ASSERT_NE(store, nullptr);
  RawDb raw(file());
  for (int i = 0; i < 50; ++i) store->setInt(numbered("k", i), 1);
  // The two views differ on purpose here: the store reads its own pending writes, while the raw
  // connection still counts 0 rows.
  EXPECT_TRUE(store->hasPendingWrites());
  EXPECT_EQ(store->getInt("k49"), 1);
  EXPECT_EQ(raw.number("SELECT count(*) FROM settings"), 0);

  ASSERT_TRUE(store->endFrame());
  EXPECT_FALSE(store->hasPendingWrites());
  EXPECT_EQ(raw.number("SELECT count(*) FROM settings WHERE value = 1"), 50);

  // Writes never committed are not saved by the destructor.
  store->setInt("k0", 2);
  // Destroying the store drops the pending 2, so the raw connection still reads the committed 1.
  store.reset();
  EXPECT_EQ(raw.number("SELECT value FROM settings WHERE key = 'k0'"), 1);
}

TEST_F(SqliteSettingsStoreTest, AFailureInsideTheFrameRollsBackAllOfItAndIsRetried) {
  auto store = openStore(dir_.path());
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < 10; ++i) store->setInt(numbered("k", i), 1);
  ASSERT_TRUE(store->endFrame());

  // Makes the eighth write of the next frame fail, after seven have already gone into the transaction.
  RawDb raw(file());
  // RAISE(ABORT) undoes only the failing statement and leaves the transaction open with its
  // earlier writes. The seven rows therefore vanish only if the store itself rolls the transaction
  // back.
  raw.exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'k7' BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END");
  for (int i = 0; i < 10; ++i) store->setInt(numbered("k", i), 2);
  store->deleteKey("k9");

  // The second call shows both that the writes were kept for a retry and that the repeated failure
  // adds no second log line.
  EXPECT_FALSE(store->endFrame());
  EXPECT_FALSE(store->endFrame());
  ASSERT_EQ(log_.lines().size(), 1u) << "a failure repeating every frame is logged once";
  EXPECT_EQ(log_.lines()[0],
            "Settings: could not save settings to " + file().string() +
                ": refused; will retry at the end of the next frame");
  // Ten ones mean that no 2 from the failed frame leaked into the file. After the trigger is
  // dropped there are nine twos, because the frame also deletes k9.
  EXPECT_EQ(raw.text("SELECT group_concat(value, '') FROM (SELECT value FROM settings ORDER BY key)"), "1111111111");
  EXPECT_TRUE(store->hasPendingWrites());
  EXPECT_EQ(store->getInt("k0"), 2) << "the game keeps seeing its own writes";

  raw.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(store->endFrame());
  EXPECT_EQ(raw.text("SELECT group_concat(value, '') FROM (SELECT value FROM settings ORDER BY key)"), "222222222");
  store.reset();
  store = openStore(dir_.path());
  EXPECT_EQ(store->getInt("k8"), 2);
  EXPECT_FALSE(store->hasKey("k9"));
  EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(SqliteSettingsStoreTest, AnotherWriterMakesACommitFailFastWhileAnIdleFrameNeedsNoLock) {
  auto store = openStore(dir_.path());
  ASSERT_NE(store, nullptr);
  store->setInt("a", 1);
  ASSERT_TRUE(store->endFrame());

  RawDb other(file());
  // BEGIN IMMEDIATE takes SQLite's single write lock at once, without changing a row. Readers are
  // not blocked, but a second writer is.
  other.exec("BEGIN IMMEDIATE");
  // Nothing pending: no SQL runs, so the other writer's lock does not matter.
  EXPECT_TRUE(store->endFrame());
  EXPECT_EQ(log_.lines(), std::vector<std::string>{});

  store->setInt("a", 2);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(store->endFrame());
  // The bound catches a busy timeout that would stall the game loop. 100 ms is generous, so that a
  // slow machine does not fail the test.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100)) << "a frame must not wait";
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_TRUE(log_.contains("database is locked"));
  other.exec("COMMIT");

  EXPECT_TRUE(store->endFrame());
  // The temporary connection closes at the end of the statement and so holds nothing when the next
  // lock is taken.
  EXPECT_EQ(RawDb(file()).number("SELECT value FROM settings WHERE key = 'a'"), 2);

  // A new failure after a success is news again.
  other.exec("BEGIN IMMEDIATE");
  store->setInt("a", 3);
  EXPECT_FALSE(store->endFrame());
  // The successful commit in between re-arms the report, so the count goes from 1 to 2 although
  // the cause is the same.
  EXPECT_EQ(log_.lines().size(), 2u);
  other.exec("ROLLBACK");
}

// Lowers the file size limit of the whole process, as a full disk would, until destroyed.
class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
  // the write fails with an error that SQLite can report. The limit applies to every file this
  // process writes, so keep the scope short.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, because a process without
    // privileges could not raise that again in the destructor.
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // The limit goes back up before the signal handler returns, so no write can hit the low limit
  // with the default action in force.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(SqliteSettingsStoreTest, AFullDiskFailsTheCommitAndKeepsTheWritesForLater) {
  auto store = openStore(dir_.path());
  ASSERT_NE(store, nullptr);
  store->setInt("a", 1);
  ASSERT_TRUE(store->endFrame());

  store->setInt("a", 2);
  store->setString("big", std::string(200000, 'b'));
  {
    // The write-ahead log may not grow past its present size, so the commit with the 200,000-byte
    // string runs into the limit. The size is taken while the store is open, since closing the
    // last connection normally removes the log.
    const auto walSize = fs::file_size(fs::path(file()) += "-wal");
    FileSizeLimit full(walSize);
    EXPECT_FALSE(store->endFrame());
    EXPECT_FALSE(store->endFrame());
  }
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_TRUE(log_.contains("could not save settings to " + file().string())) << testing::PrintToString(log_.lines());
  // The small write to "a" belongs to the same frame as the big one, so it must be missing too:
  // the file still says 1.
  EXPECT_EQ(RawDb(file()).number("SELECT value FROM settings WHERE key = 'a'"), 1);

  // The limit has been lifted with the end of the block, and the writes kept from the failed frame
  // go through without being set again.
  ASSERT_TRUE(store->endFrame());
  store.reset();
  store = openStore(dir_.path());
  EXPECT_EQ(store->getInt("a"), 2);
  EXPECT_EQ(store->getString("big").size(), 200000u);
}

// Takes write access to a file away from this process until destroyed: a plain chmod for a normal
// user; root ignores file modes, so there the file is marked immutable instead.
class UnwritableFile {
 public:
  // Removes the write bits and then tries to open the file for writing. If that fails, the mode
  // was enough. If it succeeds, the immutable flag is added through the same descriptor, and
  // active_ stays false when the file system or the missing privilege refuses it.
  explicit UnwritableFile(const fs::path& file) : file_(file) {
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int probe = ::open(file_.c_str(), O_WRONLY);
    if (probe < 0) {
      active_ = true;
      return;
    }
    int flags = 0;
    if (ioctl(probe, FS_IOC_GETFLAGS, &flags) == 0) {
      // The existing flags are read first and kept, because FS_IOC_SETFLAGS replaces the whole
      // set.
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ioctl(probe, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(probe);
    active_ = immutable_;
  }
  ~UnwritableFile() {
    // The flag has to go first: the mode of an immutable file cannot be changed and the file
    // cannot be deleted. The file is opened read-only because opening it for writing would be
    // refused.
    if (immutable_) {
      const int fd = ::open(file_.c_str(), O_RDONLY);
      int flags = 0;
      if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    std::error_code ec;
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  }
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  // False when this process can write the file whatever is tried (root without the capability).
  bool active() const { return active_; }

 private:
  fs::path file_;
  bool immutable_ = false;
  bool active_ = false;
};

TEST_F(SqliteSettingsStoreTest, AnUnwritableFileStillReadsAndEachFailedSaveKeepsTheGameGoing) {
  {
    auto store = openStore(dir_.path());
    ASSERT_NE(store, nullptr);
    store->setInt("iCoin", 150);
    ASSERT_TRUE(store->flush());
  }
  // The writing store above is closed before the file is locked. This guard is destroyed after the
  // store declared below and before the fixture removes the directory, which could not delete an
  // immutable file.
  UnwritableFile readOnly(file());
  if (!readOnly.active()) GTEST_SKIP() << "cannot make a file unwritable for this user";

  auto store = openStore(dir_.path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("iCoin"), 150) << "the player's values are still read";
  store->setInt("iCoin", 200);
  // Both ways of saving fail, yet the new value stays readable, and only one log line covers the
  // two failures.
  EXPECT_FALSE(store->endFrame());
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->getInt("iCoin"), 200);
  ASSERT_EQ(log_.lines().size(), 1u) << testing::PrintToString(log_.lines());
  EXPECT_TRUE(log_.lines()[0].starts_with("Settings: could not save settings to " + file().string() + ": "))
      << log_.lines()[0];
}

TEST_F(SqliteSettingsStoreTest, RowsWhoseTypeDoesNotMatchTheirValueReadAsDefaultsAndStayOnDisk) {
  // The store is a temporary and closes at the end of the statement, so the rows are inserted with
  // no store open.
  ASSERT_NE(openStore(dir_.path()), nullptr);  // creates the empty table
  {
    RawDb raw(file());
    // The second column is the type tag: 1 int, 2 float, 3 text. 10000000000 exceeds the largest
    // int, 2147483647, and 1e300 exceeds the largest float, about 3.4e38. NULL under tag 2 is how
    // NaN is stored, so "nanFloat" and "fine" are valid and six rows are not.
    raw.exec(
        "INSERT INTO settings VALUES ('intAsText', 1, 'seven'), ('textAsInt', 3, 7), ('unknownType', 9, 7), "
        "('tooBigForInt', 1, 10000000000), ('floatAsBlob', 2, x'00'), ('tooBigForFloat', 2, 1e300), "
        "('fine', 1, 5), ('nanFloat', 2, NULL)");
  }
  auto store = openStore(dir_.path());
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(log_.lines().size(), 1u);
  // The key named is the first bad one in key order, not in the order of insertion.
  EXPECT_EQ(log_.lines()[0], "Settings: 6 stored value(s) in " + file().string() +
                                 " do not match their type and read as defaults (first key: 'floatAsBlob')");

  for (const char* key : {"intAsText", "textAsInt", "unknownType", "tooBigForInt", "floatAsBlob", "tooBigForFloat"}) {
    EXPECT_TRUE(store->hasKey(key)) << key;
    EXPECT_EQ(store->getInt(key, -1), -1) << key;
    EXPECT_EQ(store->getFloat(key, -1.0f), -1.0f) << key;
    EXPECT_EQ(store->getString(key, "d"), "d") << key;
  }
  EXPECT_EQ(store->getInt("fine"), 5);
  EXPECT_TRUE(std::isnan(store->getFloat("nanFloat")));

  // Only what the game touches changes on disk.
  store->setInt("textAsInt", 8);
  store->deleteKey("intAsText");
  ASSERT_TRUE(store->endFrame());
  RawDb raw(file());
  EXPECT_EQ(raw.text("SELECT group_concat(key, ',') FROM (SELECT key FROM settings ORDER BY key)"),
            "fine,floatAsBlob,nanFloat,textAsInt,tooBigForFloat,tooBigForInt,unknownType");
  EXPECT_EQ(raw.text("SELECT type || ':' || value FROM settings WHERE key = 'textAsInt'"), "1:8");
}

TEST_F(SqliteSettingsStoreTest, GivesUpWithoutTouchingAnythingWhenTheLocationIsUnusable) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> prepare;  // returns the data directory to open
  };
  // In the first case a plain file stands where a parent directory is needed, so the directory
  // cannot be created. In the second a directory occupies the store's own file name.
  const Case cases[] = {
      {"data directory is a file",
       [](const fs::path& root) {
         writeBytes(root / "blocked", "a file");
         return root / "blocked" / "brindlemoor";
       }},
      {"store is a directory",
       [](const fs::path& root) {
         fs::create_directories(root / "dir" / SqliteSettingsStore::kFileName);
         return root / "dir";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    const fs::path dataDir = c.prepare(root.path());
    // The log is shared by both cases, and each expects exactly one line of its own.
    log_.clear();
    EXPECT_EQ(SqliteSettingsStore::open(dataDir), nullptr);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(log_.lines()[0].starts_with("Settings: could not ")) << log_.lines()[0];
    EXPECT_TRUE(log_.contains("settings will not be saved this session"));
    EXPECT_TRUE(log_.contains(dataDir.string()));
    std::error_code ec;
    // Nothing may have been renamed aside: an unusable location is not a damaged store.
    for (const auto& entry : fs::recursive_directory_iterator(root.path(), ec)) {
      EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Files that are not a store of ours are moved aside whole, never deleted or rewritten.

std::vector<fs::path> asideFiles(const fs::path& dir) {
  // Matches a stamp of eight and six digits with an optional counter, as in
  // "settings.sqlite3.corrupt-20300102-030405-1". The whole name must match, so files moved along
  // with a "-wal" or "-shm" ending are not counted as separate stores.
  static const std::regex kAside(R"(settings\.sqlite3\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), kAside)) found.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

// A real store of about 100 KB, closed cleanly so that everything is in the main file.
void writeLargeStore(const fs::path& dir) {
  auto store = SqliteSettingsStore::open(dir);
  ASSERT_NE(store, nullptr);
  // 200 values of 500 bytes make the 100,000 bytes, enough for many pages, so damage in the middle
  // hits real content. The keys include "key1", which the damage tests look for later.
  for (int i = 0; i < 200; ++i) store->setString(numbered("key", i), std::string(500, 'a' + i % 26));
  ASSERT_TRUE(store->flush());
}

// The same seed gives the same bytes on every run, so a test can build the contents again for
// comparison instead of keeping them.
std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(rng());
  return bytes;
}

// One way of spoiling a store: make() leaves the damaged file in the directory, with no connection
// open, before the test opens it.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& dir)> make;
  std::vector<const char*> companions;  // files beside the store that must move with it
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a dump of
// the object's bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedStoreTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideWholeLoggedAndReplacedByAnEmptyStore) {
  const DamageCase& damage = GetParam();
  damage.make(dir_.path());
  // Building the damage may open a real store, so only what is logged from here on counts.
  log_.clear();
  // Both files are read before the store opens, because opening is what moves them. A missing log
  // reads as an empty string.
  const std::string original = readBytes(file());
  const std::string originalWal = readBytes(fs::path(file()) += "-wal");

  auto store = openStore(dir_.path());
  ASSERT_NE(store, nullptr);
  // "key1" is in the large store and in two of the foreign tables, "name" in the others. Finding
  // either would mean that rows were taken over from a rejected file.
  EXPECT_FALSE(store->hasKey("key1"));
  EXPECT_FALSE(store->hasKey("name"));

  const std::vector<fs::path> aside = asideFiles(dir_.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), original) << "the damaged file is kept byte for byte";
  for (const char* suffix : damage.companions) {
    const fs::path moved = fs::path(aside[0]) += suffix;
    EXPECT_TRUE(fs::exists(moved)) << moved;
    // Only the log is compared byte for byte. For "-shm", which SQLite uses as a shared index into
    // the log, it is enough that the file was moved.
    if (std::string_view(suffix) == "-wal") {
      EXPECT_EQ(readBytes(moved), originalWal);
    }
  }
  ASSERT_EQ(log_.lines().size(), 1u) << testing::PrintToString(log_.lines());
  const std::string& line = log_.lines()[0];
  EXPECT_TRUE(line.starts_with("Settings: " + file().string() + " is not a valid settings store (")) << line;
  EXPECT_TRUE(line.ends_with("; moved it to " + aside[0].string() + " and starting with default settings")) << line;

  // The replacement is a working store, and stays one.
  store->setInt("after", 7);
  ASSERT_TRUE(store->flush());
  store.reset();
  // Opening again must accept the replacement: still one log line and one file set aside.
  store = openStore(dir_.path());
  EXPECT_EQ(store->getInt("after"), 7);
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(asideFiles(dir_.path()).size(), 1u);
}

// The connection closes on return, which leaves a finished database file for the store to judge.
void makeForeign(const fs::path& dir, const std::string& sql) {
  RawDb raw(dir / SqliteSettingsStore::kFileName);
  raw.exec(sql);
}

// The cases run from files that are no database at all, through real stores with damaged bytes, to
// sound databases whose tables or version are not the store's own. The last kind needs a check of
// the schema, since SQLite opens them without complaint.
const DamageCase kDamageCases[] = {
    {"GarbageBytes", [](const fs::path& d) { writeBytes(d / "settings.sqlite3", randomBytes(4096, 1)); }, {}},
    {"OneByte", [](const fs::path& d) { writeBytes(d / "settings.sqlite3", "x"); }, {}},
    {"ShortText", [](const fs::path& d) { writeBytes(d / "settings.sqlite3", "iSlotNo=2\n"); }, {}},
    {"GarbageWithLogAndIndex",
     [](const fs::path& d) {
       writeBytes(d / "settings.sqlite3", randomBytes(8192, 2));
       writeBytes(d / "settings.sqlite3-wal", randomBytes(5000, 3));
       writeBytes(d / "settings.sqlite3-shm", randomBytes(32768, 4));
     },
     {"-wal", "-shm"}},
    {"TruncatedToHalf",
     [](const fs::path& d) {
       writeLargeStore(d);
       fs::resize_file(d / "settings.sqlite3", fs::file_size(d / "settings.sqlite3") / 2);
     },
     {}},
    {"TruncatedInsideTheHeader",
     [](const fs::path& d) {
       writeLargeStore(d);
       // A SQLite header is 100 bytes long, so 60 bytes keep the opening signature but cut the
       // header short.
       fs::resize_file(d / "settings.sqlite3", 60);
     },
     {}},
    {"ScribbledOverADataPage",
     [](const fs::path& d) {
       writeLargeStore(d);
       // Opening for both input and output keeps the existing contents; an output stream alone
       // would truncate the file.
       std::fstream file(d / "settings.sqlite3", std::ios::binary | std::ios::in | std::ios::out);
       file.seekp(static_cast<std::streamoff>(fs::file_size(d / "settings.sqlite3") / 2));
       file << randomBytes(4096, 6);
     },
     {}},
    {"BrokenFreeList",  // only a page-level check sees it; every later commit would fail
     [](const fs::path& d) {
       writeLargeStore(d);
       {
         auto store = SqliteSettingsStore::open(d);
         // Deleting all the rows releases their pages to the free list, so the header field
         // patched below is in use. The store is closed at the end of the block, before the file
         // is edited from outside.
         store->deleteAll();
         ASSERT_TRUE(store->flush());
       }
       std::fstream file(d / "settings.sqlite3", std::ios::binary | std::ios::in | std::ios::out);
       file.seekp(32);  // the header's first free-list page
       // The field is big-endian, so these bytes name page 2147483647, far beyond the end of the
       // file.
       file.write("\x7f\xff\xff\xff", 4);
     },
     {}},
    {"EmptyFileBesideAWriteAheadLog",
     [](const fs::path& d) {
       // An empty main file alone counts as a new store, but a log beside it may belong to lost
       // data, so the pair is moved aside together.
       writeBytes(d / "settings.sqlite3", "");
       writeBytes(d / "settings.sqlite3-wal", randomBytes(4128, 5));
     },
     {"-wal"}},
    {"ForeignDatabase",
     [](const fs::path& d) {
       makeForeign(d, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('name', 3)");
     },
     {}},
    {"SettingsTableWithOtherColumns",
     [](const fs::path& d) {
       // The version number is 1 and the table name fits, so only a look at the columns can reject
       // this file.
       makeForeign(d, "CREATE TABLE settings(name TEXT PRIMARY KEY, val); INSERT INTO settings VALUES('name', 1); "
                      "PRAGMA user_version = 1");
     },
     {}},
    {"SettingsTableWithoutPrimaryKey",
     [](const fs::path& d) {
       // Names and version fit here; the missing primary key on "key" is what must be noticed.
       makeForeign(d, "CREATE TABLE settings(key TEXT, type INTEGER, value); "
                      "INSERT INTO settings VALUES('key1', 1, 1); "
                      "PRAGMA user_version = 1");
     },
     {}},
    {"NewerSchemaVersion",
     [](const fs::path& d) {
       // A sound table that holds "key1": the file is refused because of its version 2, not
       // because of its contents.
       makeForeign(d,
                   "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; "
                   "INSERT INTO settings VALUES('key1', 1, 1); PRAGMA user_version = 2");
     },
     {}},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SqliteSettingsStoreTest, ASecondDamagedFileNeverOverwritesTheFirst) {
  for (unsigned round = 0; round < 3; ++round) {
    // Each round overwrites the store that the round before created. That store was a temporary
    // and is closed, so nothing has the file open.
    writeBytes(file(), randomBytes(1000, round));
    ASSERT_NE(openStore(dir_.path()), nullptr);
  }
  const std::vector<fs::path> aside = asideFiles(dir_.path());
  // The rounds can fall within the same second, where the time stamp alone would give equal names.
  // Three files show that the names were still kept apart.
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& path : aside) contents.push_back(readBytes(path));
  for (unsigned round = 0; round < 3; ++round) {
    // Sorted names need not follow the order of the rounds, so each round's bytes are looked for
    // among all the files.
    EXPECT_NE(std::find(contents.begin(), contents.end(), randomBytes(1000, round)), contents.end()) << round;
  }
}

// ---------------------------------------------------------------------------------------------
// A child process saves whole frames as fast as it can and is killed at random moments. Every
// reopen must find one whole frame, never older than the last one seen and never older than the
// last one whose endFrame() returned true.

constexpr int kKillKeys = 50;

// Makes each frame's transaction span a page or two, so that a torn frame would have room to show.
std::string killPayload(int frame) {
  // The letter repeats every 26 frames, so the number at the end keeps them apart: frames 1 and 27
  // both give 3000 times 'b', followed by "1" and "27".
  return std::string(3000, static_cast<char>('a' + frame % 26)) + std::to_string(frame);
}

// Runs in the forked child and leaves only through _exit(), which skips the exit handlers and
// buffered output inherited from the test process. The codes 3, 4 and 5 tell a failed open, commit
// and pipe write apart in the parent's message.
[[noreturn]] void saveFramesUntilKilled(const fs::path& dir, int ackFd) {
  auto store = SqliteSettingsStore::open(dir);
  if (!store) _exit(3);
  std::vector<std::string> keys;
  for (int i = 0; i < kKillKeys; ++i) keys.push_back(numbered("k", i));
  // Continues from the last saved frame, so numbers rise across rounds. In a new store getInt()
  // gives 0 and the first frame is 1.
  for (int frame = store->getInt("k0") + 1;; ++frame) {
    for (const auto& key : keys) store->setInt(key, frame);
    store->setString("payload", killPayload(frame));
    if (!store->endFrame()) _exit(4);
    // The frame is acknowledged only after endFrame() has returned true, so at any moment at most
    // one committed frame is still unacknowledged.
    if (write(ackFd, &frame, sizeof frame) != sizeof frame) _exit(5);
  }
}

TEST_F(SqliteSettingsStoreTest, AKillAtAnyMomentLeavesTheLastFrameWhole) {
  constexpr int kRounds = 40;
  // The seed differs on every run and is put into the trace, so a failure shows which delays led
  // to it.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(numbered("seed ", seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 8000);

  int lastSeen = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(numbered("round ", round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The store of the previous round was destroyed at the end of the loop body. That matters
    // because a SQLite connection must not be carried across fork().
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      saveFramesUntilKilled(dir_.path(), pipeFds[1]);
    }
    // The parent must give up its copy of the write end. Otherwise the loop that drains the pipe
    // would wait forever instead of reaching end of file once the child is dead.
    close(pipeFds[1]);
    // Even rounds may kill the child while it opens (and recovers) the store; odd rounds wait for
    // its first saved frame, so that every run saves frames however slow the disk is.
    int acknowledged = lastSeen;
    int frame = 0;
    // In odd rounds the read blocks until the first frame is saved. Should the child exit early,
    // the read returns 0 and the status check below reports it.
    if (round % 2 == 1 && read(pipeFds[0], &frame, sizeof frame) == sizeof frame) acknowledged = frame;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting first makes sure that the child is gone and its locks released. Acknowledgements
    // already written stay in the pipe and are read out afterwards.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    while (read(pipeFds[0], &frame, sizeof frame) == sizeof frame) acknowledged = frame;
    close(pipeFds[0]);

    auto store = SqliteSettingsStore::open(dir_.path());
    ASSERT_NE(store, nullptr);
    const int saved = store->getInt("k0");
    // k0 stands for the whole frame: one key with another number would mean that a frame was saved
    // in part.
    for (int i = 1; i < kKillKeys; ++i) ASSERT_EQ(store->getInt(numbered("k", i)), saved) << "key k" << i;
    // Zero means the child was killed before its first commit ever, so there is no payload to
    // compare yet.
    if (saved > 0) {
      ASSERT_EQ(store->getString("payload"), killPayload(saved));
    }
    ASSERT_GE(saved, lastSeen) << "went backwards";
    // The kill can fall between the commit and the acknowledgement. With frame 41 acknowledged
    // last, the file may hold 41 or 42; 40 would be a lost commit, and 43 is impossible.
    ASSERT_TRUE(saved == acknowledged || saved == acknowledged + 1)
        << "saved " << saved << ", last acknowledged " << acknowledged;
    lastSeen = saved;
  }
  EXPECT_EQ(log_.lines(), std::vector<std::string>{}) << "nothing was ever found damaged";
  // Each of the 20 odd rounds waits for at least one new frame, so 40 rounds must reach frame 20
  // or more.
  EXPECT_GE(lastSeen, kRounds / 2);
  RecordProperty("savedFrames", lastSeen);
}

// ---------------------------------------------------------------------------------------------

// Sets or unsets environment variables for one scope.
class ScopedEnv {
 public:
  // A null value unsets the variable, while "" sets it to the empty string. The old value is
  // copied before the change, since the pointer from getenv() may not survive it. Only the pointer
  // to the name is kept, so the name must outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist before, which is not the same as having
    // been set to "".
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DataDirTest, FollowsXdgDataHomeAndFallsBackToTheHomeDirectory) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values all
  // lead to .local/share below HOME.
  const Case cases[] = {
      {"/data/xdg", "/home/player", "/data/xdg/brindlemoor"},
      {nullptr, "/home/player", "/home/player/.local/share/brindlemoor"},
      {"", "/home/player", "/home/player/.local/share/brindlemoor"},
      {"relative/share", "/home/player", "/home/player/.local/share/brindlemoor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
    // Both guards end with the loop body, so each case starts from the original environment.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), fs::path(c.expected));
  }

  // Without HOME the account's home directory still gives an absolute place.
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  const fs::path fallback = defaultDataDir();
  EXPECT_TRUE(fallback.is_absolute()) << fallback;
  EXPECT_TRUE(fallback.string().ends_with("/.local/share/brindlemoor")) << fallback;
}

}  // namespace
}  // namespace engine
