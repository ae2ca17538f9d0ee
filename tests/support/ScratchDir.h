#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace hunt::test {

// A fresh folder of one test's own under the temporary directory, removed with everything in it
// when the object goes. CTest runs test processes side by side, so a file a test writes (a
// screenshot, a picture, a sound) goes in one of these, never at a fixed name in the shared
// temporary directory where another test process may be writing the same name.
class ScratchDir {
public:
    // prefix: the start of the folder's name, to tell whose it is.
    explicit ScratchDir(const std::string& prefix = "hunt-test") {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            dir_ = pattern;
        else
            ADD_FAILURE() << "cannot make a scratch folder " << pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    // A file in the folder.
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace hunt::test
