#pragma once
#include <string>

namespace hunt {

// Files that content names (scene files, template files, textures, sounds) are confined to the
// content folder: a name is relative, and what it reaches after following every link lies inside
// the folder. Nothing outside is opened, so no message can quote it.
class ContentPath {
public:
    // "" when dir/relative is a regular file inside dir (after links); else why not, e.g.
    // "leaves the content folder", "is an absolute path", "does not exist". full: the real path.
    static std::string check(const std::string& dir, const std::string& relative, std::string* full = nullptr);
};

}  // namespace hunt
