/*
 * Checks a file by name before opening it, then again through the open descriptor, and reads it in
 * blocks. The limit is applied both to the reported size and to the bytes that really arrive. The
 * caller's out changes only on success, and why only on failure.
 */
#include "platform/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hunt {

namespace {

// What a file's mode makes of it, "" for a regular file.
const char* notRegular(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "is a folder, not a file";
    return "is not a regular file";
}

std::string tooLarge(size_t maxBytes) { return "is larger than " + std::to_string(maxBytes) + " bytes (the limit)"; }

}  // namespace

bool BoundedFile::read(const std::string& path, size_t maxBytes, std::string& out, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a folder part of the path is really a file, so the path cannot exist
        // either.
        why = errno == ENOENT || errno == ENOTDIR ? "does not exist" : std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    // An empty text means a regular file, so a first character other than the terminator means
    // refusal.
    if (*notRegular(st.st_mode)) {
        why = notRegular(st.st_mode);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = tooLarge(maxBytes);
        return false;
    }
    // Non-blocking, in case the name was swapped for a FIFO since the look; checked again once open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) why = "is not a regular file";
    std::string text;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("cannot be read (") + std::strerror(errno) + ")";
            ok = false;
        } else if (n == 0) {
            // Zero bytes mark the end of the file, the one way out of the loop with ok still true.
            break;
        } else if (text.size() + static_cast<size_t>(n) > maxBytes) {
            why = tooLarge(maxBytes);  // it grew while being read
            ok = false;
        } else {
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (ok) out = std::move(text);
    return ok;
}

}  // namespace hunt
