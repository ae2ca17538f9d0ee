#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace hunt::test {

// A content folder in a fresh temporary directory, removed with the object.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "hunt-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
        dir_ = pattern;
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Writes a file (path relative to the folder), making its directories.
    void write(const std::string& file, const std::string& text) const {
        const std::filesystem::path p = std::filesystem::path(dir_) / file;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void remove(const std::string& file) const { std::filesystem::remove(std::filesystem::path(dir_) / file); }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace hunt::test
