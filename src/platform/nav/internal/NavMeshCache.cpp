/*
 * Writes a baked navmesh to one file and reads it back, refusing a file that does not match what
 * the caller expects. save lays out magic, version, content hash, mesh parameters, tile count, the
 * tiles as size and bytes, and last a checksum of all before it. load gets the whole file into
 * memory and hands it to read, which walks the same fields in the same order, so the two must
 * change together. Numbers are stored as they lie in memory, which ties a file to the byte order
 * of the machine that wrote it.
 */
#include "platform/nav/internal/NavMeshCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <DetourAlloc.h>

#include "platform/nav/internal/NavTileCheck.h"

namespace hunt {
namespace {

constexpr char kMagic[8] = {'H', 'U', 'N', 'T', 'N', 'A', 'V', '1'};
// read accepts this exact value only, so raise it with any change to the layout; otherwise old
// files would be parsed by the new rules.
constexpr std::uint32_t kVersion = 1;

// Closes a file descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reports an error (a write that did not reach the file).
    bool close() {
        // The member is cleared before closing, so the destructor cannot close the same number
        // again after it may have been given to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Called once S_ISREG has failed; the words are fitted into load's "is ..., not a cache file"
// message.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// write may take fewer bytes than offered, so it is repeated from where it stopped. An interrupted
// call is tried again, and a return of zero counts as failure rather than looping for ever.
bool writeAll(int fd, const unsigned char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Opens the temporary file for a new cache: created here and now, never an existing file or a link
// (O_EXCL | O_NOFOLLOW). A name already taken was left by a process of this id that died, or put there
// by someone else: the name itself is removed (a link, never what it points to) and made anew once.
int createTemporary(const std::string& tmp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), kFlags, 0644);
    // The second open happens only if the unlink worked; otherwise fd stays negative and save
    // reports the failure.
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), kFlags, 0644);
    return fd;
}

class Writer {
public:
    std::vector<unsigned char> bytes;
    template <class T>
    void put(const T& v) {
        // Copies the object's raw bytes, so T needs a fixed width and no pointers or padding. That
        // is why save casts its int fields to std::int32_t.
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void put(const unsigned char* p, std::size_t n) { bytes.insert(bytes.end(), p, p + n); }
};

class Reader {
public:
    Reader(const unsigned char* b, std::size_t end) : bytes_(b), end_(end) {}
    template <class T>
    bool get(T& v) {
        // Compares with what is left instead of adding to pos_, since a huge size could wrap the
        // sum. pos_ never passes end_, so the subtraction cannot wrap. On failure neither v nor
        // the position changes.
        if (end_ - pos_ < sizeof(T)) return false;
        std::memcpy(&v, bytes_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    // Returns a pointer into the caller's buffer, not a copy, and it may be unaligned.
    const unsigned char* take(std::size_t n) {
        if (end_ - pos_ < n) return nullptr;
        const unsigned char* p = bytes_ + pos_;
        pos_ += n;
        return p;
    }
    bool atEnd() const { return pos_ == end_; }

private:
    const unsigned char* bytes_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

}  // namespace

std::uint64_t NavMeshCache::checksum(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// In the same folder as the target, so the rename stays within one directory: "nav.bin" in process
// 42 gives "nav.bin.42.tmp".
std::string NavMeshCache::temporaryPath(const std::string& path) {
    return path + "." + std::to_string(::getpid()) + ".tmp";
}

// Builds the whole file in memory before touching the disk. On false, whatever was at path is
// still there; error may be null.
bool NavMeshCache::save(const dtNavMesh& mesh, std::uint64_t hash, const std::string& path, std::string* error) {
    Writer w;
    w.put(reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic);
    w.put(kVersion);
    w.put(hash);
    const dtNavMeshParams* p = mesh.getParams();
    for (float f : p->orig) w.put(f);
    w.put(p->tileWidth);
    w.put(p->tileHeight);
    w.put(static_cast<std::int32_t>(p->maxTiles));
    w.put(static_cast<std::int32_t>(p->maxPolys));
    // The count precedes the tiles, so it takes a pass of its own. Both loops must skip the same
    // slots, or read would find the wrong number of tiles.
    std::uint32_t count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (t && t->header && t->dataSize > 0) ++count;
    }
    w.put(count);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t || !t->header || t->dataSize <= 0) continue;
        w.put(static_cast<std::uint32_t>(t->dataSize));
        w.put(t->data, static_cast<std::size_t>(t->dataSize));
    }
    // The sum is computed before put appends it, so it does not cover itself.
    w.put(checksum(w.bytes.data(), w.bytes.size()));

    // Written beside the target and renamed over it, so a crash never leaves half a cache.
    const std::string tmp = temporaryPath(path);
    const auto fail = [&](const std::string& why) {
        if (error) *error = "navmesh cache " + path + ": " + why;
        return false;
    };
    Fd fd(createTemporary(tmp));
    if (fd.get() < 0) return fail("cannot create " + tmp + ": " + std::strerror(errno));
    const bool written = writeAll(fd.get(), w.bytes.data(), w.bytes.size());
    // Kept because the close below can overwrite errno.
    const int writeErrno = errno;
    // close() stands first so that it also runs after a failed write, ahead of the unlink.
    if (!fd.close() || !written) {
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp + ": " + std::strerror(written ? errno : writeErrno));
    }
    // rename replaces the name itself: a link at path is replaced, never followed.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(tmp.c_str());
        return fail("cannot replace it with " + tmp + ": " + std::strerror(renameErrno));
    }
    return true;
}

bool NavMeshCache::load(const std::string& path, std::uint64_t expectedHash, NavTileSet& out, std::string* error) {
    auto bad = [&](const std::string& why) {
        if (error) *error = "navmesh cache " + path + ": " + why;
        return false;
    };
    // Not blocking, so a FIFO answers at once; not following a link, which no cache ever is.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ELOOP) return bad("is a symbolic link, not a cache file");
        return bad(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file examined is the one that is read.
    if (::fstat(fd.get(), &st) != 0) return bad(std::string("cannot be examined: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return bad(std::string("is ") + kindOf(st.st_mode) + ", not a cache file");
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes)
        return bad("is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                   " a cache may be");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return bad(std::string("cannot be read: ") + std::strerror(errno));
        // The file ended before the size fstat gave; the check after the loop reports it.
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    if (got != bytes.size()) return bad("was cut short while it was read");
    std::string why;
    if (!read(bytes.data(), bytes.size(), expectedHash, out, &why)) return bad(why);
    return true;
}

// Checks run from cheap to costly, and each failure goes through bad, which empties out, so no
// partial tile set is returned.
bool NavMeshCache::read(const unsigned char* bytes, std::size_t size, std::uint64_t expectedHash, NavTileSet& out,
                        std::string* error) {
    out.clear();
    auto bad = [&](const std::string& why) {
        out.clear();
        if (error) *error = why;
        return false;
    };
    constexpr std::size_t kHeader = sizeof kMagic + sizeof(std::uint32_t) + sizeof(std::uint64_t);
    // The least size is 8 + 4 + 8 header bytes plus 8 of checksum, 28 in all. Testing it first
    // keeps memcmp within the buffer and the subtraction below from wrapping.
    if (size < kHeader + sizeof(std::uint64_t) || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return bad("is not a navmesh cache");
    const std::size_t body = size - sizeof(std::uint64_t);
    std::uint64_t sum;
    std::memcpy(&sum, bytes + body, sizeof sum);
    // The reader stops at body, so no tile can reach into the checksum.
    Reader r(bytes, body);
    r.take(sizeof kMagic);
    std::uint32_t version = 0;
    std::uint64_t hash = 0;
    // The results can be ignored here: the size test above already guarantees these bytes.
    r.get(version);
    r.get(hash);
    if (version != kVersion) return bad("format version " + std::to_string(version) + ", expected " + std::to_string(kVersion));
    // Comes before the checksum, so an outdated cache is reported as such without hashing the
    // whole file.
    if (hash != expectedHash) return bad("baked from other content (hash differs)");
    if (checksum(bytes, body) != sum) return bad("is damaged (checksum differs)");

    dtNavMeshParams p{};
    std::int32_t maxTiles = 0, maxPolys = 0;
    std::uint32_t count = 0;
    if (!r.get(p.orig[0]) || !r.get(p.orig[1]) || !r.get(p.orig[2]) || !r.get(p.tileWidth) || !r.get(p.tileHeight) ||
        !r.get(maxTiles) || !r.get(maxPolys) || !r.get(count))
        return bad("header is cut short");
    p.maxTiles = maxTiles;
    p.maxPolys = maxPolys;
    if (std::string why = NavTileCheck::paramsProblem(p); !why.empty()) return bad("header holds impossible sizes: " + why);
    if (count > static_cast<std::uint32_t>(maxTiles))
        return bad("header holds impossible sizes: " + std::to_string(count) + " tiles in a mesh of " + std::to_string(maxTiles));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string tile = "tile " + std::to_string(i);
        std::uint32_t tileSize = 0;
        const unsigned char* src = nullptr;
        // The order matters: tileSize means something only once get succeeds, and take returns
        // null when fewer bytes remain than the tile claims.
        if (!r.get(tileSize) || tileSize == 0 || tileSize > kMaxFileBytes || !(src = r.take(tileSize)))
            return bad(tile + " has a bad size or is cut short");
        // Checked in its own aligned copy, where Detour will read it.
        auto* data = static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM));
        if (!data) return bad("out of memory");
        std::memcpy(data, src, tileSize);
        // Handed over before the check, so a rejected tile is dropped by the out.clear() in bad
        // with the others.
        out.add(data, static_cast<int>(tileSize));
        if (std::string why = NavTileCheck::problem(data, tileSize, p); !why.empty()) return bad(tile + " " + why);
    }
    // Bytes beyond the counted tiles can still have a matching checksum, so they are refused
    // separately.
    if (!r.atEnd()) return bad("has trailing bytes");
    out.params = p;
    out.hash = hash;
    return true;
}

}  // namespace hunt
