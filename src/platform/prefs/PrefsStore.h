#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hunt {

// The saved-settings store: integers and strings by key, kept in a SQLite file (table `prefs`, WAL journal,
// synchronous=FULL) with an in-memory copy that serves every read. A write that changes a value reaches the
// file at once in its own transaction, so a crash or kill right after it loses nothing; a write of the same
// value does nothing. Several stores (or games) may share one file and see each other's values from their
// next open. A write waits at most kWriteWaitMs for another connection's lock: one that cannot be made then
// is kept pending (onDisk says so) and is made by the next write, save or retryPending, which the runner
// calls every frame. Bad data never throws: an unreadable file is moved aside, an unreadable row is skipped,
// a read-only file or a file in a read-only folder is read and then kept in memory, a file that cannot be
// opened leaves the store running in memory. Not thread-safe: call it from one thread.
class PrefsStore {
public:
    // Hooks for the runner; every member may be left empty.
    struct Callbacks {
        // After each write that changes a value, whether or not it reached the file yet (see onDisk).
        std::function<void(const std::string& key, const PrefValue&)> changed;
        // When a pending write reaches the file (a later write, save or retryPending made it).
        std::function<void(const std::string& key, const PrefValue&)> written;
        std::function<void()> saved;  // after each save()
        std::function<void(const std::string&)> log;  // diagnostic lines (one line each, no newline); empty: stderr
    };

    // How long opening and closing wait for another connection's lock, ms.
    static constexpr int kBusyTimeoutMs = 5000;
    // How long a write while the game runs waits for another connection's lock, ms: long enough for
    // another game's own write to finish, short enough that a frame never freezes. Then it is kept pending.
    static constexpr int kWriteWaitMs = 10;

    // Opens the store at `path`, creating parent folders and the file when missing. An unreadable file (not
    // SQLite, damaged, truncated, or without a `prefs` table of the right shape) is renamed to
    // `<path>.corrupt-N` (first free N, from 1) with one log line, and the store starts empty. A read-only
    // file, or a file in a folder that cannot be written, is read and kept in memory only, with one log
    // line. A file that cannot be opened at all leaves the store in memory only, with one log line. Never
    // returns null.
    static std::unique_ptr<PrefsStore> open(const std::string& path, Callbacks cb = {},
                                            int busyTimeoutMs = kBusyTimeoutMs);
    // A store that keeps its values in memory only (tools and tests); path() is empty.
    static std::unique_ptr<PrefsStore> openInMemory(Callbacks cb = {});

    // Commits anything still pending, then closes the file.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The integer at `key`; 0 when the key is missing or holds a string.
    int32_t getInt(const std::string& key) const;
    // The string at `key`; "" when the key is missing or holds an integer.
    std::string getString(const std::string& key) const;
    // True when `key` holds a value of either kind.
    bool hasKey(const std::string& key) const;
    // Every value, sorted by key (for state dumps).
    const std::map<std::string, PrefValue>& all() const;

    // Stores an integer; a change (new key, other kind or other value) is written through and reported.
    void setInt(const std::string& key, int32_t value);
    // Stores a string; a change (new key, other kind or other value) is written through and reported.
    void setString(const std::string& key, std::string value);
    // Tries once more, without waiting, to commit any write that could not be written through earlier
    // (a lock held elsewhere, a full disk), then reports the save through `saved`. What still cannot be
    // written stays pending.
    void save();
    // Tries, without waiting, to commit the pending writes; each that reaches the file is reported through
    // `written`. Costs nothing when nothing is pending.
    void retryPending();

    // The file this store was asked to open; empty for openInMemory().
    const std::string& path() const;
    // True when changes reach a file; false for openInMemory() and for a file that could not be opened.
    bool persistent() const;
    // Number of changed keys not yet on disk because their write failed; save() and retryPending() retry them.
    size_t pendingWrites() const;
    // True when the value at `key` is the one in the file: false while its write is pending, and always for a
    // store that keeps its values in memory only.
    bool onDisk(const std::string& key) const;

private:
    PrefsStore(std::string path, Callbacks cb);

    void set(const std::string& key, PrefValue value);
    void openFile();
    // Reads a file that this process cannot write (read-only, or in a read-only folder) without writing
    // anything beside it, then closes it; the store goes on in memory.
    void loadReadOnly(const std::string& why);
    // Sets the file up for writing; SQLITE_OK, or the failing result with `error` filled in.
    int prepare(bool fresh, std::string& error);
    void load();
    // Commits the pending writes (and key's, when given) in one transaction; on failure they stay pending,
    // and the first failure of a run of them is logged. Reports through `written` each key that was
    // pending before this call and is now on disk.
    bool flush(const std::string* key);
    void closeFile();
    void log(const std::string& line) const;

    std::string path_;
    Callbacks cb_;
    int busyTimeoutMs_ = kBusyTimeoutMs;
    std::map<std::string, PrefValue> values_;
    std::set<std::string> pending_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace hunt
