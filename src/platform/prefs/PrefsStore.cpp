#include "platform/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

namespace hunt {

namespace {

// What opening found in the file.
enum class FileState {
    Good,         // a settings store
    Fresh,        // an empty database (new file): the table is created
    Damaged,      // not a readable settings store: moved aside
    Unavailable,  // could not be read at all (locked, unreadable, no room): memory only
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// True for the result codes that say the bytes themselves are bad, as opposed to the file being busy or
// out of reach; only these ever move a file aside.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A key or value as it appears in a log line: quoted, with control bytes escaped so a line stays one line.
std::string forLog(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* typeName(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER: return "INTEGER";
        case SQLITE_FLOAT: return "REAL";
        case SQLITE_TEXT: return "TEXT";
        case SQLITE_BLOB: return "BLOB";
        default: return "NULL";
    }
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Runs one statement (with at most one bound text parameter) to the end, calling `row` for each result row.
// Returns SQLITE_DONE, or the failing result code with its message in `error`.
template <typename Row>
int query(sqlite3* db, const char* sql, const char* param, std::string& error, Row&& row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    if (param) sqlite3_bind_text(raw, 1, param, -1, SQLITE_STATIC);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) row(raw);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    return rc;
}

// True when a declared column type gives SQLite's text affinity (so keys stay text).
bool hasTextAffinity(std::string type) {
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (type.find("INT") != std::string::npos) return false;
    return type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
           type.find("TEXT") != std::string::npos;
}

// Looks at an open database without writing to it: is it a settings store, an empty new file, or neither?
FileState inspect(sqlite3* db, std::string& reason) {
    std::string error;
    const auto fail = [&](int rc) {
        reason = error;
        return isDamage(rc) ? FileState::Damaged : FileState::Unavailable;
    };

    std::string check;
    int rc = query(db, "PRAGMA quick_check(1)", nullptr, error, [&](sqlite3_stmt* s) { check = columnText(s, 0); });
    if (rc != SQLITE_DONE) return fail(rc);
    if (check != "ok") {
        reason = "damaged: " + check;
        return FileState::Damaged;
    }

    int objects = 0;
    rc = query(db, "SELECT count(*) FROM sqlite_master", nullptr, error,
               [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_DONE) return fail(rc);
    if (objects == 0) return FileState::Fresh;

    std::string kind;
    rc = query(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", "prefs", error,
               [&](sqlite3_stmt* s) { kind = columnText(s, 0); });
    if (rc != SQLITE_DONE) return fail(rc);
    if (kind != "table") {
        reason = kind.empty() ? "it has no prefs table" : "its prefs is a " + kind + ", not a table";
        return FileState::Damaged;
    }

    int columns = 0;
    bool keyOk = false;
    bool valueOk = false;
    rc = query(db, "SELECT name, type, pk FROM pragma_table_info(?1)", "prefs", error, [&](sqlite3_stmt* s) {
        ++columns;
        const std::string name = columnText(s, 0);
        const int pk = sqlite3_column_int(s, 2);
        if (sqlite3_stricmp(name.c_str(), "key") == 0) keyOk = pk == 1 && hasTextAffinity(columnText(s, 1));
        if (sqlite3_stricmp(name.c_str(), "value") == 0) valueOk = pk == 0;
    });
    if (rc != SQLITE_DONE) return fail(rc);
    if (columns != 2 || !keyOk || !valueOk) {
        reason = "its prefs table is not (key TEXT PRIMARY KEY, value)";
        return FileState::Damaged;
    }
    return FileState::Good;
}

// Renames `from` to `to` unless `to` exists. Returns 0, EEXIST, or another errno.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse to replace: check first, then rename.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves a damaged store and its journal files to `<path>.corrupt-N`, first free N. Returns the new name,
// or an empty string with the reason in `error`.
std::string moveAside(const std::string& path, std::string& error) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        const int err = renameNoReplace(path, aside);
        if (err == EEXIST) continue;
        if (err != 0) {
            error = std::strerror(err);
            return {};
        }
        // The journal files belong to the damaged bytes: a new store must never replay them.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::error_code ec;
            if (std::filesystem::exists(path + suffix, ec)) std::filesystem::rename(path + suffix, aside + suffix, ec);
        }
        return aside;
    }
    error = "no free name";
    return {};
}

// An SQLite URI naming `path`, with the characters a URI gives meaning to escaped.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c == 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// True when this process may make files in the folder holding `path` (the journal and shared-memory files
// SQLite puts beside a store it writes).
bool folderWritable(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

// Identifies the file now at `path` (0 when there is none), so a file replaced by another game is not moved.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

PrefsStore::PrefsStore(std::string path, Callbacks cb) : path_(std::move(path)), cb_(std::move(cb)) {}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path, Callbacks cb, int busyTimeoutMs) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(path, std::move(cb)));
    store->busyTimeoutMs_ = busyTimeoutMs;
    store->openFile();
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::openInMemory(Callbacks cb) {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::string(), std::move(cb)));
}

PrefsStore::~PrefsStore() {
    // The game is closing: waiting for another program's lock freezes no frame now. What the hooks
    // reported to may already be gone, so only the log is told.
    cb_.changed = nullptr;
    cb_.written = nullptr;
    if (db_) sqlite3_busy_timeout(db_, std::max(busyTimeoutMs_, 0));
    flush(nullptr);
    closeFile();
}

void PrefsStore::openFile() {
    const int busyTimeoutMs = busyTimeoutMs_;
    const std::string memoryOnly = "; settings this session are kept in memory only";
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        std::filesystem::create_directories(parent, ec);
        if (ec) return log("cannot create folder " + parent.string() + " for " + path_ + ": " + ec.message() + memoryOnly);
    }
    // SQLite cannot even read a store in write-ahead mode without making files beside it.
    if (std::filesystem::is_regular_file(path_, ec) && !folderWritable(path_))
        return loadReadOnly(path_ + " is in a folder that cannot be written");

    FileState state = FileState::Damaged;
    // A damaged file is moved aside and the new one opened in the same way; a second damaged file in a row
    // means something else keeps writing there, and the store gives up on the file.
    for (int attempt = 0; attempt < 2 && state == FileState::Damaged; ++attempt) {
        const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            const std::string error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            closeFile();
            return log("cannot open " + path_ + ": " + error + memoryOnly);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        // Closing the last connection folds the write-ahead log into the file: never into a damaged one.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const ino_t inode = inodeOf(path_);

        std::string reason;
        state = inspect(db_, reason);
        if (state == FileState::Unavailable) {
            closeFile();
            return log("cannot read " + path_ + ": " + reason + memoryOnly);
        }
        if (state != FileState::Damaged) break;

        closeFile();
        if (inodeOf(path_) != inode) continue;  // another game already replaced it: look at the new file
        std::string error;
        const std::string aside = moveAside(path_, error);
        if (aside.empty()) return log(path_ + " is not a readable settings store (" + reason + ") and cannot be moved aside: " + error + memoryOnly);
        log(path_ + " is not a readable settings store (" + reason + "); moved it to " + aside + " and starting with defaults");
    }
    if (state == FileState::Damaged) return log(path_ + " is damaged again after being replaced" + memoryOnly);

    if (sqlite3_db_readonly(db_, "main") == 1) {
        if (state == FileState::Good) load();
        closeFile();
        return log(path_ + " is read-only" + memoryOnly);
    }

    // Switching a file to its write-ahead log takes a lock that SQLite does not wait for, so a game
    // starting beside another (both setting up the same new file) waits here, as long as a write would.
    std::string error;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(busyTimeoutMs, 0));
    int rc = SQLITE_OK;
    while ((rc = prepare(state == FileState::Fresh, error)) != SQLITE_OK && (rc & 0xff) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (rc != SQLITE_OK) {
        closeFile();
        return log("cannot set up " + path_ + ": " + error + memoryOnly);
    }
    load();
    // From here on a write that meets another program's lock waits only briefly, then is kept pending.
    sqlite3_busy_timeout(db_, std::min(kWriteWaitMs, std::max(busyTimeoutMs, 0)));
}

void PrefsStore::loadReadOnly(const std::string& why) {
    const std::string memoryOnly = "; settings this session are kept in memory only";
    // Immutable: nothing is written or locked, no journal is looked for; no one can write here anyway.
    const std::string uri = fileUri(path_, "immutable=1");
    if (const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr); rc != SQLITE_OK) {
        const std::string error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeFile();
        return log(why + " and cannot be read: " + error + memoryOnly);
    }
    sqlite3_extended_result_codes(db_, 1);
    std::string reason;
    const FileState state = inspect(db_, reason);
    if (state == FileState::Good) load();
    closeFile();
    if (state == FileState::Damaged || state == FileState::Unavailable)
        return log(why + " and is not a readable settings store (" + reason + "); starting with defaults" + memoryOnly);
    log(why + memoryOnly);
}

int PrefsStore::prepare(bool fresh, std::string& error) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // a good file is folded on close again
    std::string mode;
    int rc = query(db_, "PRAGMA journal_mode=WAL", nullptr, error, [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
    if (rc == SQLITE_DONE && mode != "wal") log(path_ + " cannot use a write-ahead log (journal mode " + mode + ")");
    if (rc == SQLITE_DONE) rc = query(db_, "PRAGMA synchronous=FULL", nullptr, error, [](sqlite3_stmt*) {});
    if (rc == SQLITE_DONE && fresh)
        rc = query(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr, error,
                   [](sqlite3_stmt*) {});
    if (rc != SQLITE_DONE) return rc;

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&upsert_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (*stmt) continue;  // made by an earlier try
        if (const int made = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr); made != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return made;
        }
    }
    return SQLITE_OK;
}

void PrefsStore::load() {
    std::string error;
    const int rc = query(db_, "SELECT key, value FROM prefs", nullptr, error, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT)
            return log("skipped a setting in " + path_ + " whose key is " + typeName(sqlite3_column_type(s, 0)) + ", not TEXT");
        std::string key = columnText(s, 0);
        const int type = sqlite3_column_type(s, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 1);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return log("skipped setting " + forLog(key) + " in " + path_ + ": " + std::to_string(v) + " does not fit 32 bits");
            values_[std::move(key)] = static_cast<int32_t>(v);
        } else if (type == SQLITE_TEXT) {
            values_[std::move(key)] = columnText(s, 1);
        } else {
            log("skipped setting " + forLog(key) + " in " + path_ + ": its value is " + typeName(type) + ", not INTEGER or TEXT");
        }
    });
    if (rc != SQLITE_DONE)
        log("stopped reading " + path_ + " after " + std::to_string(values_.size()) + " settings: " + error);
}

bool PrefsStore::flush(const std::string* key) {
    if (!db_) return true;
    const bool firstFailure = pending_.empty();
    std::set<std::string> waiting = pending_;
    if (key) {
        waiting.erase(*key);
        pending_.insert(*key);
    }
    if (pending_.empty()) return true;

    const auto step = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };
    bool ok = step(begin_);
    std::string error = ok ? "" : sqlite3_errmsg(db_);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const PrefValue& value = values_.at(*it);
        sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(&value))
            sqlite3_bind_int(upsert_, 2, *i);
        else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = step(upsert_);
        if (!ok) error = sqlite3_errmsg(db_);
    }
    if (ok) {
        ok = step(commit_);
        if (!ok) error = sqlite3_errmsg(db_);
    }
    sqlite3_clear_bindings(upsert_);
    if (ok) {
        pending_.clear();
        if (cb_.written)
            for (const std::string& k : waiting) cb_.written(k, values_.at(k));
        return true;
    }
    if (!sqlite3_get_autocommit(db_)) step(rollback_);
    if (!firstFailure) return false;  // already said: the keys wait for the lock to be let go

    std::string keys;
    for (const std::string& k : pending_) {
        if (keys.size() > 80) {
            keys += ", ...";
            break;
        }
        keys += (keys.empty() ? "" : ", ") + forLog(k);
    }
    log("cannot write " + std::to_string(pending_.size()) + " setting(s) (" + keys + ") to " + path_ + " now: " + error +
        "; kept pending in memory and tried again each frame");
    return false;
}

void PrefsStore::closeFile() {
    for (sqlite3_stmt** stmt : {&begin_, &upsert_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::log(const std::string& line) const {
    if (cb_.log)
        cb_.log("prefs: " + line);
    else
        std::fprintf(stderr, "prefs: %s\n", line.c_str());
}

int32_t PrefsStore::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

std::string PrefsStore::getString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool PrefsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

const std::map<std::string, PrefValue>& PrefsStore::all() const { return values_; }

void PrefsStore::setInt(const std::string& key, int32_t value) { set(key, PrefValue(value)); }

void PrefsStore::setString(const std::string& key, std::string value) { set(key, PrefValue(std::move(value))); }

void PrefsStore::set(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    if (it == values_.end())
        it = values_.emplace(key, std::move(value)).first;
    else
        it->second = std::move(value);
    flush(&key);
    if (cb_.changed) cb_.changed(key, it->second);
}

void PrefsStore::save() {
    flush(nullptr);
    if (cb_.saved) cb_.saved();
}

void PrefsStore::retryPending() {
    if (db_ && !pending_.empty()) flush(nullptr);
}

const std::string& PrefsStore::path() const { return path_; }

bool PrefsStore::persistent() const { return db_ != nullptr; }

size_t PrefsStore::pendingWrites() const { return pending_.size(); }

bool PrefsStore::onDisk(const std::string& key) const { return db_ != nullptr && pending_.count(key) == 0; }

}  // namespace hunt
