#pragma once
// Runs the real `hunt` binary for tests: arguments in, exit status and both output streams out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace hunt::test {

// A scratch folder for one test (prefs files, traces, scripts, content copies), removed afterwards,
// and the runs of the binary made in it. Runs see the folder as their XDG data and cache homes, so
// neither a default settings file nor a navmesh cache of the user's is ever touched.
class HuntProcess {
public:
    struct Result {
        int status = -1;  // exit status; -1 when the process did not exit normally
        std::string out;  // standard output
        std::string err;  // standard error
    };

    HuntProcess() {
        char pattern[] = "/tmp/hunt-app-test-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
    }
    ~HuntProcess() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    HuntProcess(const HuntProcess&) = delete;
    HuntProcess& operator=(const HuntProcess&) = delete;

    // A path inside the scratch folder.
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const { return readFile(path(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    // A copy of the shipped content in the scratch folder ("content") with the first `from` in
    // `file` replaced by `to`; "" when `file` does not contain `from`.
    std::string contentCopyWith(const std::string& file, const std::string& from, const std::string& to) const {
        const std::filesystem::path copy = path("content");
        std::filesystem::remove_all(copy);
        std::filesystem::copy(HUNT_SOURCE_CONTENT, copy, std::filesystem::copy_options::recursive);
        const std::string target = (copy / file).string();
        std::string text = readFile(target);
        const size_t at = text.find(from);
        if (at == std::string::npos) return "";
        text.replace(at, from.size(), to);
        std::ofstream(target, std::ios::binary) << text;
        return copy.string();
    }

    // Environment changes for one run: a variable set to a value, or removed (nullopt).
    using EnvChanges = std::map<std::string, std::optional<std::string>>;

    // Runs hunt with these arguments (no shell), its streams captured in files of the scratch folder;
    // it inherits this process's environment with `changes` made.
    Result run(const std::vector<std::string>& args, const EnvChanges& changes = {}) {
        const std::string outPath = path("stdout." + std::to_string(runs_));
        const std::string errPath = path("stderr." + std::to_string(runs_++));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> all = {HUNT_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        EnvChanges merged = changes;
        merged.emplace("XDG_DATA_HOME", dir_ + "/data");
        merged.emplace("XDG_CACHE_HOME", dir_ + "/cache");
        std::vector<std::string> env;
        for (const auto& [key, value] : merged)
            if (value) env.push_back(key + "=" + *value);
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            if (!merged.count(std::string(entry.substr(0, entry.find('='))))) env.emplace_back(entry);
        }
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        Result r;
        pid_t pid = 0;
        if (posix_spawn(&pid, HUNT_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        r.out = readFile(outPath);
        r.err = readFile(errPath);
        return r;
    }

    // Each line of a JSON Lines text.
    static std::vector<nlohmann::json> jsonLines(const std::string& text) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    static std::string readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string dir_;
    int runs_ = 0;
};

// The trace lines of one event kind, in order.
// The object of that name in a state line (an empty object, and a test failure, when there is none).
inline const nlohmann::json& objectNamed(const nlohmann::json& state, const std::string& name) {
    static const nlohmann::json none = nlohmann::json::object();
    for (const nlohmann::json& o : state["objects"])
        if (o["name"] == name) return o;
    ADD_FAILURE() << "no object " << name << " in the state";
    return none;
}

inline std::vector<nlohmann::json> eventsOf(const std::vector<nlohmann::json>& lines, const std::string& event) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& l : lines)
        if (l["event"] == event) out.push_back(l);
    return out;
}

// A break in a copy of the shipped content that `hunt --check-content` must refuse: the first
// `from` in `file` becomes `to`, and the message names `named` (quoted) and the file.
struct ContentBreak {
    const char* file;
    const char* from;
    const char* to;
    const char* named;
};

inline void expectContentCheckRefuses(const ContentBreak& c) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.from);
    HuntProcess p;
    const std::string copy = p.contentCopyWith(c.file, c.from, c.to);
    ASSERT_FALSE(copy.empty()) << "the shipped file no longer has what the case breaks";
    const HuntProcess::Result r = p.run({"--check-content", "--content", copy});
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_NE(r.err.find(std::string("\"") + c.named + "\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
}

}  // namespace hunt::test
