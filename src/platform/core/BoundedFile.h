#pragma once
#include <cstddef>
#include <string>

namespace hunt {

// Reading a whole file that input names, without trusting it: only a regular file (not a folder,
// a FIFO or a device) of at most a given size is read, and nothing waits on it.
class BoundedFile {
public:
    // Reads path whole into out. False, with why ("does not exist", "is a folder, not a file",
    // "is larger than 4194304 bytes (the limit)", ...; no path in it), when it cannot or may not.
    static bool read(const std::string& path, size_t maxBytes, std::string& out, std::string& why);
};

}  // namespace hunt
