/*
 * Runs PrefsStore against real SQLite files in a temporary folder and checks what survives
 * restarts, kills, damage, locks and missing permissions. The fixture opens stores whose callbacks
 * append to its vectors, and the tests compare those records with the store's own answers and with
 * what a separate raw connection finds on disk. Child processes stand in for a killed game, a
 * second game and an ordinary user. Scopes and reset() calls matter throughout: a store has to be
 * closed before a reopened one can prove that a value came from the file.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace hunt {
namespace {

namespace fs = std::filesystem;

// A missing or unreadable file gives an empty string rather than an error, which is why several
// tests assert that the bytes are not empty before comparing them.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary, so the bytes are flushed and the
// file closed before the function returns.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A plain SQLite connection beside the store, to build files by hand and look at what reached the disk.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
        // A statement that meets a lock waits up to five seconds before it fails, so a store
        // holding the file for a moment does not upset the test.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~RawDb() { sqlite3_close(db_); }
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
        // On success `error` is still null, which sqlite3_free accepts.
        sqlite3_free(error);
    }
    // The first column of the first row of `sql`, or -1 when there is no row.
    int64_t scalar(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        // After a failed prepare `s` is null and the step returns an error code instead of a row,
        // so the result is -1 here too. A stored -1 looks the same as no row.
        const int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        // sqlite3_close refuses to close a connection that still has an open statement, so the
        // destructor depends on this.
        sqlite3_finalize(s);
        return v;
    }

private:
    sqlite3* db_ = nullptr;
};

// A good store written by hand in rollback-journal mode, so all of it lives in the one file.
void writeGoodStore(const std::string& path, int rows) {
    RawDb db(path);
    db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
    // Counts i from 1 to `rows` and stores 60 x's under "level1", "level2" and so on. The first
    // SELECT has no condition, so even `rows` of 0 would insert level1. With 500 rows the values
    // alone take 30000 bytes, which spreads the table over several pages.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
            ") INSERT INTO prefs SELECT 'level' || i, printf('%.60c', 'x') FROM n");
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hunt-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/settings.db";
    }
    // Stores are locals of the test body and are closed by the time this runs.
    void TearDown() override { fs::remove_all(dir_); }

    // Opens the store at `path` (default: the fixture's file), recording what it logs, changes and saves.
    std::unique_ptr<PrefsStore> open(const std::string& path = {}, int busyTimeoutMs = PrefsStore::kBusyTimeoutMs) {
        // The callbacks capture the fixture, so a store opened here must not outlive the test.
        PrefsStore::Callbacks cb;
        cb.log = [this](const std::string& line) { logs_.push_back(line); };
        cb.changed = [this](const std::string& key, const PrefValue& v) { changes_.emplace_back(key, v); };
        cb.written = [this](const std::string& key, const PrefValue& v) { written_.emplace_back(key, v); };
        cb.saved = [this] { ++saves_; };
        return PrefsStore::open(path.empty() ? path_ : path, cb, busyTimeoutMs);
    }

    std::string dir_;
    std::string path_;
    // Shared by every store a test opens through open(). A count that is still 1 after a reopen
    // therefore shows that the reopen logged nothing.
    std::vector<std::string> logs_;
    // Filled as soon as a value changes in the store, even while a lock keeps it from the file.
    std::vector<std::pair<std::string, PrefValue>> changes_;
    std::vector<std::pair<std::string, PrefValue>> written_;  // pending writes that reached the file later
    int saves_ = 0;
};

// The two kinds are not converted into each other: the int 7 reads as an empty string, not "7",
// and "stag" reads as 0. hasKey tells such a key from a missing one, and none of these reads is
// logged.
TEST_F(PrefsStoreTest, ReadsGiveDefaultsForMissingKeysAndTheOtherKind) {
    auto store = open();
    store->setInt("coins", 7);
    store->setString("name", "stag");
    struct Case {
        const char* key;
        int32_t asInt;
        const char* asString;
        bool present;
    };
    for (const Case& c : {Case{"missing", 0, "", false}, Case{"coins", 7, "", true}, Case{"name", 0, "stag", true}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key), c.asInt);
        EXPECT_EQ(store->getString(c.key), c.asString);
        EXPECT_EQ(store->hasKey(c.key), c.present);
    }
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PrefsStoreTest, CreatesMissingFoldersAndReopenedStoreKeepsEveryValue) {
    const std::string path = dir_ + "/a/b/settings.db";
    // These entries catch text handling that loses data. "a\0b" is built with its length of 3,
    // since a C string would end after "a"; the key with a quote would break SQL pasted together
    // from strings; and the empty key counts as a key like the others.
    const std::map<std::string, PrefValue> expected = {
        {"min", INT32_MIN},
        {"max", INT32_MAX},
        {"zero", 0},
        {"empty", std::string()},
        {"nul", std::string("a\0b", 3)},
        {"utf8", std::string("Hirsch \xc3\xbc\xe2\x9c\x93")},
        {"'); DROP TABLE prefs; --", std::string("?1 ?2 %s")},
        {"", 5},
        {"kind", std::string("3")},
    };
    {
        // The inner scope closes this store, so the reopened one can only have its values from the
        // file.
        auto store = open(path);
        EXPECT_TRUE(store->persistent());
        store->setInt("kind", 3);  // replaced by a string below: a change of kind is kept
        for (const auto& [key, value] : expected) {
            if (const auto* i = std::get_if<int32_t>(&value))
                store->setInt(key, *i);
            else
                store->setString(key, std::get<std::string>(value));
        }
    }
    auto reopened = open(path);
    EXPECT_EQ(reopened->all(), expected);
    EXPECT_EQ(reopened->path(), path);
    // The streamed part is evaluated only when the check fails, and then logs_ has a first
    // element.
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

TEST_F(PrefsStoreTest, AnExistingEmptyFileIsANewStore) {
    writeBytes(path_, "");
    // The temporary store is closed at the end of this statement, so the next line reads the value
    // back from the file.
    open()->setInt("coins", 1);
    EXPECT_EQ(open()->getInt("coins"), 1);
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
    EXPECT_TRUE(logs_.empty());
}

// The child writes two values, tells the parent through a pipe and then sleeps with the store
// still open. The parent kills it with SIGKILL, so no destructor and no save() runs. Finding both
// values afterwards shows that each set had already handed its value to the file.
TEST_F(PrefsStoreTest, WriteSurvivesTheProcessBeingKilledRightAfter) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        PrefsStore::Callbacks cb;
        // _exit leaves at once, without running the exit handlers and stream flushes the child
        // inherited from the test program.
        cb.log = [](const std::string&) { _exit(3); };  // any diagnostic means the write may not have happened
        auto store = PrefsStore::open(path_, cb);
        store->setInt("coins", 1234);
        store->setString("name", "stag");
        const char done = 'k';
        if (write(ready[1], &done, 1) != 1) _exit(4);
        // Returning would close the store, and the test needs it open when the kill arrives.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0. Otherwise the read would wait forever.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the child failed before signalling";
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The child never closed the file, so the values are only in the write-ahead log.
    ASSERT_GT(fs::file_size(path_ + "-wal"), 0u);

    auto store = open();
    EXPECT_EQ(store->getInt("coins"), 1234);
    EXPECT_EQ(store->getString("name"), "stag");
    EXPECT_TRUE(logs_.empty());
}

// How to spoil a settings file at a path.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // path as their argument.
    void (*make)(const std::string& path);
};

// The first four entries are files SQLite cannot read properly. The others are sound databases
// whose `prefs` is absent or has the wrong shape, and they must be set aside just the same.
const Damage kDamages[] = {
    {"RandomBytes",
     [](const std::string& path) {
         // The fixed seed gives the same 8192 bytes on every run.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         writeBytes(path, bytes);
     }},
    {"TextFile", [](const std::string& path) { writeBytes(path, "coins=5\nname=stag\n"); }},
    {"TruncatedStore",
     [](const std::string& path) {
         writeGoodStore(path, 500);
         // The first half keeps page 1 with its valid header, while later pages it counts on are
         // gone.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"GarbageOverTablePage",
     [](const std::string& path) {
         writeGoodStore(path, 500);
         std::string bytes = readBytes(path);
         ASSERT_GT(bytes.size(), 8192u);
         // Page 1, with the file header and the schema, stays whole, so the damage shows only to a
         // reader that goes beyond it.
         std::fill(bytes.begin() + 4096, bytes.begin() + 4096 + 64, '\xa5');  // the header of page 2
         writeBytes(path, bytes);
     }},
    {"NoPrefsTable",
     [](const std::string& path) { RawDb(path).exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)"); }},
    {"PrefsWithOtherColumns", [](const std::string& path) { RawDb(path).exec("CREATE TABLE prefs (name TEXT PRIMARY KEY, amount)"); }},
    {"PrefsWithExtraColumn", [](const std::string& path) { RawDb(path).exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value, note)"); }},
    {"PrefsKeyedByInteger", [](const std::string& path) { RawDb(path).exec("CREATE TABLE prefs (key INTEGER PRIMARY KEY, value)"); }},
    {"PrefsWithoutPrimaryKey", [](const std::string& path) { RawDb(path).exec("CREATE TABLE prefs (key TEXT, value)"); }},
    {"PrefsIsAView",
     [](const std::string& path) {
         // The view offers the same column names, key and value, so comparing names alone would
         // not tell it from the table.
         RawDb(path).exec("CREATE TABLE t (key TEXT PRIMARY KEY, value); CREATE VIEW prefs AS SELECT * FROM t");
     }},
};

class PrefsStoreDamagedTest : public PrefsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsStoreDamagedTest, IsMovedAsideWithItsBytesAndANewStoreWorks) {
    GetParam().make(path_);
    // Taken before open(), because afterwards the path holds the new store and only the moved file
    // has these bytes.
    const std::string original = readBytes(path_);
    ASSERT_FALSE(original.empty());
    const std::string aside = path_ + ".corrupt-1";

    auto store = open();
    ASSERT_EQ(logs_.size(), 1u);
    // The space after the path matters: the moved file's name starts with the same path, so
    // without it that name alone would satisfy the check.
    EXPECT_NE(logs_[0].find(path_ + " "), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find(aside), std::string::npos) << logs_[0];
    // EXPECT_TRUE on the comparison keeps kilobytes of binary out of a failure message.
    EXPECT_TRUE(readBytes(aside) == original);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->all().empty());

    store->setInt("coins", 9);
    store.reset();
    EXPECT_EQ(open()->getInt("coins"), 9);
    // Still one line, so the replacement store was accepted without complaint when it was
    // reopened.
    EXPECT_EQ(logs_.size(), 1u);
}

// The entry's name becomes part of the test's name, so names in the table must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(PrefsStore, PrefsStoreDamagedTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The number counts up past files that already exist: with .corrupt-1 taken, the damaged file
// becomes .corrupt-2 and the earlier one keeps its bytes.
TEST_F(PrefsStoreTest, DamagedFileTakesTheFirstFreeName) {
    writeBytes(path_ + ".corrupt-1", "an earlier one");
    writeBytes(path_, "not a database, twice over");
    auto store = open();
    EXPECT_EQ(readBytes(path_ + ".corrupt-1"), "an earlier one");
    EXPECT_EQ(readBytes(path_ + ".corrupt-2"), "not a database, twice over");
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(path_ + ".corrupt-2"), std::string::npos) << logs_[0];
}

TEST_F(PrefsStoreTest, DamagedFileTakesItsWriteAheadLogAlong) {
    // A game killed with values still in its write-ahead log, whose main file was then spoiled.
    const std::string live = dir_ + "/live.db";
    {
        // This connection has to stay open until both copies are made. Closing the last connection
        // would move the row into the main file and delete the log.
        RawDb db(live);
        db.exec("PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");  // the table now lives in the main file...
        db.exec("INSERT INTO prefs VALUES ('coins', 5)");  // ...and this row only in the log
        fs::copy_file(live, path_);
        fs::copy_file(live + "-wal", path_ + "-wal");
    }
    std::string bytes = readBytes(path_);
    ASSERT_GE(bytes.size(), 4096u);
    // Overwrites the 16-byte signature at the start of an SQLite file with text of the same
    // length, so nothing after it shifts.
    bytes.replace(0, 16, "not SQLite at al");
    writeBytes(path_, bytes);
    const std::string wal = readBytes(path_ + "-wal");
    ASSERT_FALSE(wal.empty());

    auto store = open();
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_TRUE(readBytes(path_ + ".corrupt-1") == bytes);
    // The log gets the moved file's full name plus -wal, the name under which SQLite looks for it,
    // so the two still belong together.
    EXPECT_TRUE(readBytes(path_ + ".corrupt-1-wal") == wal);
    EXPECT_TRUE(store->all().empty());  // the old log was not replayed into the new file
    store->setInt("level", 2);
    store.reset();
    // Only the new value may appear. A coins entry of 5 here would mean that the old log had
    // leaked into the new file.
    const std::map<std::string, PrefValue> expected = {{"level", 2}};
    EXPECT_EQ(open()->all(), expected);
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(PrefsStoreTest, FileLockedByAnotherProgramIsNotMistakenForDamage) {
    writeGoodStore(path_, 3);  // rollback journal: an exclusive lock keeps readers out
    const std::string original = readBytes(path_);
    {
        RawDb other(path_);
        other.exec("BEGIN EXCLUSIVE");
        // The empty path selects the fixture's file, and 50 ms keeps the wait for the lock short.
        // The store then gives up on the file and runs in memory.
        auto store = open({}, 50);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_NE(logs_[0].find(path_), std::string::npos) << logs_[0];
        EXPECT_FALSE(store->persistent());
        other.exec("COMMIT");
    }
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
    // Compared before the next open, because a store that opens normally switches the file to
    // write-ahead mode and so changes its header.
    EXPECT_TRUE(readBytes(path_) == original);
    // With the lock gone the same file loads its three rows, so the earlier failure left no
    // lasting mark.
    EXPECT_EQ(open()->all().size(), 3u);
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(PrefsStoreTest, RowsOfAnotherTypeAreSkippedByNameAndTheRestLoad) {
    {
        RawDb db(path_);
        db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
        // Seven rows, of which two are readable. The value column has no declared type, so SQLite
        // keeps each value as given. 1099511627776 is 2 to the power of 40 and does not fit an
        // int32_t, and the last row's key is a blob, which a TEXT column does not convert.
        db.exec("INSERT INTO prefs VALUES ('coins', 5), ('name', 'stag'), ('real', 1.5), ('blob', x'00ff'), "
                "('null', NULL), ('big', 1099511627776), (x'6b6b', 3)");
    }
    auto store = open();
    const std::map<std::string, PrefValue> readable = {{"coins", 5}, {"name", std::string("stag")}};
    EXPECT_EQ(store->all(), readable);
    ASSERT_EQ(logs_.size(), 5u);
    // One needle for each of the five log lines. The last one looks for the key's type, because a
    // blob key has no text to quote.
    for (const char* key : {"\"real\"", "\"blob\"", "\"null\"", "\"big\"", "BLOB, not TEXT"}) {
        const bool named = std::any_of(logs_.begin(), logs_.end(), [&](const std::string& l) { return l.find(key) != std::string::npos; });
        EXPECT_TRUE(named) << key;
    }
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));

    store->setInt("real", 2);  // a skipped key can be written again
    store.reset();
    // Writing "real" replaced its row instead of adding one, so the count stays at 7 with the four
    // other skipped rows still there.
    EXPECT_EQ(RawDb(path_).scalar("SELECT count(*) FROM prefs"), 7);  // nothing unreadable was thrown away
    EXPECT_EQ(open()->getInt("real"), 2);
}

TEST_F(PrefsStoreTest, OnlyAChangingWriteReachesTheFileAndIsReported) {
    struct Case {
        const char* name;
        void (*write)(PrefsStore&);
        bool changes;
    };
    // A change means a different value, a different kind or a new key. Setting "fresh" to 0 counts
    // although a missing key also reads as 0, so the store cannot decide this by comparing with
    // what getInt returns.
    const Case cases[] = {
        {"same int", [](PrefsStore& s) { s.setInt("coins", 5); }, false},
        {"same string", [](PrefsStore& s) { s.setString("name", "stag"); }, false},
        {"other int", [](PrefsStore& s) { s.setInt("coins", 6); }, true},
        {"other string", [](PrefsStore& s) { s.setString("name", "doe"); }, true},
        {"int as string", [](PrefsStore& s) { s.setString("coins", "5"); }, true},
        {"new key with 0", [](PrefsStore& s) { s.setInt("fresh", 0); }, true},
        {"new key with empty string", [](PrefsStore& s) { s.setString("fresh", ""); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file. The log and the shared-memory file go too, so nothing
        // left by the previous case can be read into the new store.
        fs::remove(path_);
        fs::remove(path_ + "-wal");
        fs::remove(path_ + "-shm");
        auto store = open();
        store->setInt("coins", 5);
        store->setString("name", "stag");
        // Forgets the two setup writes, so that only the case's own write is counted.
        changes_.clear();

        // Has to be a second connection, since data_version does not move for a connection's own
        // commits. Both readings must come from this same one, because the numbers mean nothing
        // between connections.
        RawDb watcher(path_);
        const int64_t before = watcher.scalar("PRAGMA data_version");  // moves when another connection commits
        c.write(*store);
        EXPECT_EQ(watcher.scalar("PRAGMA data_version") != before, c.changes);
        ASSERT_EQ(changes_.size(), c.changes ? 1u : 0u);
        if (c.changes) {
            const auto& [key, value] = changes_[0];
            EXPECT_EQ(store->all().at(key), value);
        }
    }
    EXPECT_TRUE(logs_.empty());
}

// Both stores write "coins", first 1 and then 2, and the later write wins. Only a third store
// opened afterwards is checked, so the test says nothing about whether an open store notices the
// other's writes.
TEST_F(PrefsStoreTest, TwoStoresInOneProcessShareAFile) {
    auto a = open();
    auto b = open();
    a->setInt("coins", 1);
    b->setString("name", "stag");
    a->setInt("level", 3);
    b->setInt("coins", 2);
    a->save();
    b->save();
    EXPECT_TRUE(logs_.empty());
    auto third = open();
    const std::map<std::string, PrefValue> expected = {{"coins", 2}, {"level", 3}, {"name", std::string("stag")}};
    EXPECT_EQ(third->all(), expected);
}

TEST_F(PrefsStoreTest, TwoGamesWritingAtOnceLoseNothing) {
    constexpr int kWrites = 200;
    // The starting gate. Nobody writes to this pipe; reading from it returns 0 once every copy of
    // its write end is closed, which lets both children go at the same moment.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (const char* prefix : {"a", "b"}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child inherited a copy of the write end. Keeping it would hold the gate shut for
            // itself and the other child.
            close(gate[1]);
            PrefsStore::Callbacks cb;
            cb.log = [](const std::string&) {};  // a write that meets the other's lock may wait its turn
            auto store = PrefsStore::open(path_, cb);
            char go;
            if (read(gate[0], &go, 1) != 0) _exit(100);  // both start writing when the parent closes the gate
            // The prefixes keep the keys apart, a0 to a199 and b0 to b199, so no write can replace
            // another and 400 rows must remain.
            for (int i = 0; i < kWrites; ++i) store->setInt(std::string(prefix) + std::to_string(i), i);
            store->save();
            store.reset();  // closing waits for the other's lock to write what is still pending
            // _exit runs no destructors, which is why the store is closed by hand just before.
            _exit(0);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    // Opens the gate. Both children exist by now and this is the last copy of the write end.
    close(gate[1]);
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    auto third = open();
    ASSERT_EQ(third->all().size(), 2u * kWrites);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(third->getInt("a" + std::to_string(i)), i);
        EXPECT_EQ(third->getInt("b" + std::to_string(i)), i);
    }
}

TEST_F(PrefsStoreTest, AWriteNeverWaitsForAnotherGamesLockAndIsWrittenOnceItIsLetGo) {
    open()->setInt("coins", 1);  // create the store
    auto store = open();         // waits as long as ever for a lock while it opens
    changes_.clear();
    RawDb other(path_);
    // Takes the write lock at once, where a plain BEGIN would wait for the first write.
    other.exec("BEGIN IMMEDIATE");
    // The other game lets go half a second from now, or as soon as the write has come back.
    std::mutex m;
    std::condition_variable cv;
    bool returned = false;
    // From here until join() only this thread uses `other`, so the two threads never share the
    // connection at the same time.
    std::thread release([&] {
        std::unique_lock lock(m);
        // The predicate covers a notification sent before the wait began. The time limit keeps the
        // test from hanging: if setInt did wait for the lock, nobody would set `returned`, and
        // after 500 ms the COMMIT lets it go on.
        cv.wait_for(lock, std::chrono::milliseconds(500), [&] { return returned; });
        other.exec("COMMIT");
    });
    store->setInt("coins", 2);
    // Must be read before `returned` is set, while the lock is still held. A write that had waited
    // could be on disk by now, and the check after the join would report it.
    const bool onDiskAtOnce = store->onDisk("coins");
    {
        std::lock_guard lock(m);
        returned = true;
    }
    cv.notify_one();
    release.join();
    EXPECT_FALSE(onDiskAtOnce) << "the write waited for the lock instead of being kept pending";
    EXPECT_EQ(store->getInt("coins"), 2);
    // The lock is free by now, yet the write is still pending and the file still holds 1. Letting
    // go of the lock alone moves nothing; it takes retryPending() or save().
    EXPECT_EQ(store->pendingWrites(), 1u);
    EXPECT_EQ(RawDb(path_).scalar("SELECT value FROM prefs WHERE key = 'coins'"), 1);
    ASSERT_EQ(logs_.size(), 1u) << "one line when the write has to wait";
    EXPECT_NE(logs_[0].find("\"coins\""), std::string::npos) << logs_[0];
    ASSERT_EQ(changes_.size(), 1u);
    // `changed` has reported the new value already, while `written` waits until it reaches the
    // file.
    EXPECT_TRUE(written_.empty());

    store->retryPending();
    EXPECT_TRUE(store->onDisk("coins"));
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_EQ(RawDb(path_).scalar("SELECT value FROM prefs WHERE key = 'coins'"), 2);
    const std::vector<std::pair<std::string, PrefValue>> reported = {{"coins", 2}};
    EXPECT_EQ(written_, reported);
    store->retryPending();  // nothing pending: nothing reported again
    EXPECT_EQ(written_.size(), 1u);
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(PrefsStoreTest, WritesBlockedByALockStayPendingAndSaveCommitsThem) {
    open()->setInt("coins", 1);
    auto store = open();
    changes_.clear();
    {
        RawDb other(path_);
        other.exec("BEGIN IMMEDIATE");
        store->setInt("coins", 2);
        store->setString("name", "stag");  // joins the pending writes without another log line
        // This call counts in saves_ even though it commits nothing, so `saved` does not promise
        // that the pending writes are on disk.
        store->save();                     // cannot write either while the lock is held
        other.exec("COMMIT");
    }
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("\"coins\""), std::string::npos) << logs_[0];
    EXPECT_EQ(store->getInt("coins"), 2);
    EXPECT_EQ(store->pendingWrites(), 2u);
    EXPECT_FALSE(store->onDisk("name"));
    EXPECT_EQ(changes_.size(), 2u);
    EXPECT_EQ(RawDb(path_).scalar("SELECT value FROM prefs WHERE key = 'coins'"), 1);

    store->save();
    EXPECT_EQ(store->pendingWrites(), 0u);
    // Two calls to save(), one under the lock and one after it.
    EXPECT_EQ(saves_, 2);
    EXPECT_EQ(RawDb(path_).scalar("SELECT value FROM prefs WHERE key = 'coins'"), 2);
    const std::vector<std::pair<std::string, PrefValue>> reported = {{"coins", 2}, {"name", std::string("stag")}};
    // written_ was not cleared, so the exact match also shows that the first coins value, 1, went
    // straight to the file without being reported here.
    EXPECT_EQ(written_, reported);
}

TEST_F(PrefsStoreTest, UnopenablePathRunsInMemoryAndSaysWhere) {
    writeBytes(dir_ + "/file", "a file, not a folder");
    // The parent of this path is a regular file, so its folder cannot be created and the store has
    // to fall back to memory.
    const std::string path = dir_ + "/file/settings.db";
    auto store = open(path);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(path), std::string::npos) << logs_[0];
    EXPECT_FALSE(store->persistent());

    store->setInt("coins", 4);
    store->save();
    EXPECT_EQ(store->getInt("coins"), 4);
    EXPECT_EQ(changes_.size(), 1u);
    EXPECT_EQ(saves_, 1);
    // A store in memory has no file to catch up with, so its writes never count as pending, and
    // `changed` and `saved` still fire.
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_EQ(readBytes(dir_ + "/file"), "a file, not a folder");
}

// What a store opened in a child process as an ordinary user saw: its values, its log and whether it
// writes to the file. Root may write anywhere, so a root test drops to the user "nobody" first.
struct ChildView {
    std::string values;  // "key=value;" for each, sorted
    std::vector<std::string> logs;
    // Turned off only by a "memory" line in the child's report.
    bool persistent = true;
};

// The child sends its findings as text lines through a pipe and the parent sorts them by their
// first word. A "value level1=xxx" line becomes "level1=xxx;" in `values`. A value containing a
// line break would be cut, so callers need single-line values.
ChildView openAsUser(const std::string& path) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        std::string report;
        PrefsStore::Callbacks cb;
        // Appends to the report until it is sent, so a line logged by the later setInt would be
        // counted as well as one from opening.
        cb.log = [&](const std::string& line) { report += "log " + line + "\n"; };
        auto store = PrefsStore::open(path, cb);
        for (const auto& [key, value] : store->all())
            report += "value " + key + "=" + (std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value))
                                                                                      : std::get<std::string>(value)) + "\n";
        report += store->persistent() ? "persistent\n" : "memory\n";
        store->setInt("coins", 99);  // kept in memory, never an error
        report += store->getInt("coins") == 99 ? "" : "lost a write\n";
        const bool sent = write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(sent ? 0 : 4);
    }
    // Without this the read loop below would never see the end of the pipe.
    close(out[1]);
    std::string text;
    char buf[4096];
    // Reads everything before waitpid. A child whose report filled the pipe would block in write,
    // and a parent already waiting for its exit would never empty it.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    ChildView v;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("value ", 0) == 0) v.values += line.substr(6) + ";";
        if (line.rfind("log ", 0) == 0) v.logs.push_back(line.substr(4));
        if (line == "memory") v.persistent = false;
        if (line == "lost a write") ADD_FAILURE() << line;
    }
    return v;
}

TEST_F(PrefsStoreTest, AFileThatCannotBeWrittenIsLoadedAndKeptInMemory) {
    struct Case {
        const char* name;
        bool wal;            // the file is in write-ahead mode (as the game leaves it), else a rollback journal
        fs::perms folder;    // of the folder holding it
        fs::perms file;
        const char* logged;  // part of the one log line
    };
    const fs::perms ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms rx = ro | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::perms rw = ro | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const Case cases[] = {
        {"read-only file", true, fs::perms::all, ro, "is read-only"},
        {"read-only file, rollback journal", false, fs::perms::all, ro, "is read-only"},
        {"writable file in a read-only folder", true, rx, rw, "in a folder that cannot be written"},
        {"read-only file in a read-only folder", true, rx, ro, "in a folder that cannot be written"},
        {"rollback journal in a read-only folder", false, rx, rw, "in a folder that cannot be written"},
    };
    // mkdtemp makes the folder private to its owner, so a child that has dropped to another user
    // could not even reach the case folders.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `c` refers to the array element itself, so the subtraction gives its index and the
        // folders are named 0 to 4.
        const std::string folder = dir_ + "/" + std::to_string(&c - cases);
        const std::string path = folder + "/settings.db";
        fs::create_directory(folder);
        writeGoodStore(path, 2);
        // The journal mode is stored in the file, so it outlasts this connection and the store
        // finds it when opening.
        if (c.wal) RawDb(path).exec("PRAGMA journal_mode=WAL");
        const std::string before = readBytes(path);
        fs::permissions(path, c.file);
        fs::permissions(folder, c.folder);
        const ChildView v = openAsUser(path);
        // Gives the folder its write permission back; without it an ordinary user's TearDown could
        // not delete the files inside.
        fs::permissions(folder, fs::perms::all);
        const std::string x60(60, 'x');
        // The child lists the values before it sets coins to 99, so only the two stored rows
        // appear.
        EXPECT_EQ(v.values, "level1=" + x60 + ";level2=" + x60 + ";");
        EXPECT_FALSE(v.persistent);
        ASSERT_EQ(v.logs.size(), 1u);
        EXPECT_NE(v.logs[0].find(c.logged), std::string::npos) << v.logs[0];
        EXPECT_NE(v.logs[0].find("kept in memory only"), std::string::npos) << v.logs[0];
        // The 99 stayed in the child's memory and the file was not altered in any byte.
        EXPECT_EQ(readBytes(path), before);
    }
}

TEST_F(PrefsStoreTest, InMemoryStoreTouchesNoFile) {
    auto store = PrefsStore::openInMemory();
    store->setString("name", "stag");
    store->save();
    EXPECT_EQ(store->getString("name"), "stag");
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->path().empty());
    // open() is not used here, so any entry in the fixture's folder would have come from the
    // in-memory store.
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace hunt
