// The trace never claims a settings write that the disk does not have: the game is killed while another
// program holds the settings file's write lock, and what its trace said is held against the file.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/HuntProcess.h"

namespace hunt::test {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Another program's connection to the settings file.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OtherProgram() { sqlite3_close(db_); }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::map<std::string, std::string> values() {
        std::map<std::string, std::string> out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// The game in a window on the off-screen driver, whose trace is written out as each frame ends.
pid_t startGame(HuntProcess& p, const std::vector<std::string>& args) {
    std::vector<std::string> all = {HUNT_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"XDG_DATA_HOME=" + p.path("data"), "XDG_CACHE_HOME=" + p.path("cache"),
                                    "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (v.rfind("XDG_DATA_HOME=", 0) && v.rfind("XDG_CACHE_HOME=", 0) && v.rfind("SDL_VIDEODRIVER=", 0) &&
            v.rfind("SDL_AUDIODRIVER=", 0))
            env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errPath = p.path("game.err");
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, HUNT_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The complete lines written so far (a kill may leave half a line at the end).
std::vector<json> traceSoFar(const HuntProcess& p) {
    std::string text = HuntProcess::readFile(p.path("trace.jsonl"));
    text.erase(text.find_last_of('\n') + 1);
    return HuntProcess::jsonLines(text);
}

// Waits (up to a generous limit) until a prefs line for key appears whose "pending" is as given.
bool waitForLine(const HuntProcess& p, const std::string& key, bool pending) {
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until) {
        for (const json& l : eventsOf(traceSoFar(p), "prefs"))
            if (l.value("key", "") == key && l.value("pending", false) == pending) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(PrefsLockTrace, AKilledGameNeverClaimedAWriteTheDiskLacks) {
    struct Case {
        const char* name;
        bool letGoBeforeTheKill;  // the other program lets the lock go and the write reaches the disk first
        const char* onDisk;       // MusicOn in the file afterwards
    };
    const Case cases[] = {
        {"killed while the lock is held", false, "True"},
        {"killed after the lock was let go", true, "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HuntProcess p;
        const std::string prefs = p.path("settings.db");
        // The menu sets the switches up in a new settings file.
        ASSERT_EQ(p.run({"--headless", "--scene", "1", "--frames", "5", "--prefs", prefs}).status, 0);
        p.write("flip.jsonl", "{\"at\":0.5,\"call\":\"MenuManager.Music\"}\n");

        OtherProgram other(prefs);
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
        const pid_t game = startGame(p, {"--scene", "1", "--seconds", "120", "--prefs", prefs, "--trace",
                                         p.path("trace.jsonl"), "--script", p.path("flip.jsonl")});
        ASSERT_GT(game, 0);
        bool ok = waitForLine(p, "MusicOn", true);
        EXPECT_TRUE(ok) << "no pending MusicOn line; the game said: " << p.read("game.err");
        if (ok && c.letGoBeforeTheKill) {
            EXPECT_TRUE(other.exec("COMMIT"));
            EXPECT_TRUE(waitForLine(p, "MusicOn", false)) << "the write never reached the disk";
        }
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed: " << p.read("game.err");
        if (!c.letGoBeforeTheKill) {
            EXPECT_TRUE(other.exec("COMMIT"));
        }

        // Every key whose last trace line says it was written holds that value on disk.
        const std::map<std::string, std::string> disk = other.values();
        std::map<std::string, json> last;
        for (const json& l : eventsOf(traceSoFar(p), "prefs"))
            if (l.contains("key")) last[l["key"]] = l;
        ASSERT_TRUE(last.count("MusicOn"));
        for (const auto& [key, line] : last) {
            if (line.value("pending", false)) continue;
            ASSERT_TRUE(disk.count(key)) << key;
            EXPECT_EQ(json(disk.at(key)), line["value"]) << key << " was claimed written";
        }
        EXPECT_EQ(disk.at("MusicOn"), c.onDisk);
        EXPECT_EQ(last["MusicOn"].value("pending", false), !c.letGoBeforeTheKill) << last["MusicOn"].dump();
    }
}

}  // namespace
}  // namespace hunt::test
