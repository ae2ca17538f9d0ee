#pragma once
#include <string>

namespace hunt {

// One thing wrong in a content file: which file, where in it (a JSON pointer such as
// "/objects/2/components/0/bulletHoles/3", or "line 4, column 7" for malformed JSON) and what.
struct ContentError {
    std::string file;     // path relative to the content folder
    std::string where;
    std::string message;
    // "file: where: message"
    std::string text() const { return file + ": " + (where.empty() ? "" : where + ": ") + message; }
};

}  // namespace hunt
