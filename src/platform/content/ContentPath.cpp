/*
 * Resolves the folder and the requested name through links and "..", then accepts the name only if
 * the result is a regular file strictly below the folder.
 */
#include "platform/content/ContentPath.h"

#include <filesystem>

namespace hunt {

namespace fs = std::filesystem;

namespace {

// Whether path lies at or below root (both canonical).
bool inside(const fs::path& root, const fs::path& path) {
    // Compared name by name: under root /a/content the path /a/content2/x stops at content2, where
    // a plain text prefix would have matched.
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == path.end() || *r != *p) return false;
    return true;
}

}  // namespace

std::string ContentPath::check(const std::string& dir, const std::string& relative, std::string* full) {
    if (relative.empty()) return "is an empty path";
    if (relative.find('\0') != std::string::npos) return "holds a NUL byte";
    if (relative.front() == '/') return "is an absolute path (content names files relative to its folder)";
    std::error_code ec;
    const fs::path root = fs::canonical(dir, ec);
    if (ec) return "cannot be looked up: the content folder cannot be opened";
    // The weak form tolerates a missing tail, so an absent file inside the folder gets as far as
    // "does not exist" below.
    const fs::path real = fs::weakly_canonical(root / relative, ec);
    if (ec) return "cannot be looked up (" + ec.message() + ")";
    if (!inside(root, real) || real == root) return "leaves the content folder";
    const fs::file_status status = fs::status(real, ec);
    if (!fs::exists(status)) return "does not exist";
    if (fs::is_directory(status)) return "is a folder, not a file";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    if (full) *full = real.string();
    return "";
}

}  // namespace hunt
