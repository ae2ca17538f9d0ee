#pragma once
// A scratch folder under /tmp for a benchmark's files (settings, traces, caches), removed when the
// benchmark ends. When no folder can be made, path() is empty and nothing is removed.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace hunt::bench {

class ScratchDir {
public:
    // prefix: names the folder, e.g. "hunt-app-bench".
    explicit ScratchDir(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return dir_; }
    // A file in the folder.
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

}  // namespace hunt::bench
