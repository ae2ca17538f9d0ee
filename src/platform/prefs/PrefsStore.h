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
// value does nothing. Several stores (or games) may share one file: each waits for the others' writes
// (busy timeout) and sees their values from its next open. Bad data never throws: an unreadable file is moved
// aside, an unreadable row is skipped, a file that cannot be opened leaves the store running in memory.
// Not thread-safe: call it from one thread.
class PrefsStore {
public:
    // Hooks for the runner; every member may be left empty.
    struct Callbacks {
        std::function<void(const std::string& key, const PrefValue&)> changed;  // after each write that changes a value
        std::function<void()> saved;                                           // after each save()
        std::function<void(const std::string&)> log;  // diagnostic lines (one line each, no newline); empty: stderr
    };

    // How long a write waits for another connection's write lock before it fails and is kept pending, ms.
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens the store at `path`, creating parent folders and the file when missing. An unreadable file (not
    // SQLite, damaged, truncated, or without a `prefs` table of the right shape) is renamed to
    // `<path>.corrupt-N` (first free N, from 1) with one log line, and the store starts empty. A file that
    // cannot be opened at all leaves the store in memory only, with one log line. Never returns null.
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
    // Commits any write that could not be written through earlier (a lock held too long, a full disk; a
    // failure is logged and kept for the next try), then reports the save through `saved`.
    void save();

    // The file this store was asked to open; empty for openInMemory().
    const std::string& path() const;
    // True when changes reach a file; false for openInMemory() and for a file that could not be opened.
    bool persistent() const;
    // Number of changed keys not yet on disk because their write failed; save() retries them.
    size_t pendingWrites() const;

private:
    PrefsStore(std::string path, Callbacks cb);

    void set(const std::string& key, PrefValue value);
    void openFile(int busyTimeoutMs);
    // Sets the file up for writing; SQLITE_OK, or the failing result with `error` filled in.
    int prepare(bool fresh, std::string& error);
    void load();
    bool flush(const std::string* key);
    void closeFile();
    void log(const std::string& line) const;

    std::string path_;
    Callbacks cb_;
    std::map<std::string, PrefValue> values_;
    std::set<std::string> pending_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace hunt
