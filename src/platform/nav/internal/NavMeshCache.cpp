#include "platform/nav/internal/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <DetourAlloc.h>

namespace hunt {
namespace {

constexpr char kMagic[8] = {'H', 'U', 'N', 'T', 'N', 'A', 'V', '1'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kMaxTileBytes = 64u << 20;

std::uint64_t fnv1a(const unsigned char* p, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

class Writer {
public:
    std::vector<unsigned char> bytes;
    template <class T>
    void put(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void put(const unsigned char* p, std::size_t n) { bytes.insert(bytes.end(), p, p + n); }
};

class Reader {
public:
    Reader(const std::vector<unsigned char>& b, std::size_t end) : bytes_(b), end_(end) {}
    template <class T>
    bool get(T& v) {
        if (end_ - pos_ < sizeof(T)) return false;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    const unsigned char* take(std::size_t n) {
        if (end_ - pos_ < n) return nullptr;
        const unsigned char* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }
    bool atEnd() const { return pos_ == end_; }

private:
    const std::vector<unsigned char>& bytes_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

}  // namespace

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
    w.put(fnv1a(w.bytes.data(), w.bytes.size()));

    // Written beside the target and renamed over it, so a crash never leaves half a cache.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
        if (!f.good()) {
            if (error) *error = "navmesh cache " + path + ": cannot write " + tmp;
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = "navmesh cache " + path + ": cannot replace it with " + tmp;
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool NavMeshCache::load(const std::string& path, std::uint64_t expectedHash, NavTileSet& out, std::string* error) {
    auto bad = [&](const std::string& why) {
        if (error) *error = "navmesh cache " + path + ": " + why;
        return false;
    };
    std::ifstream f(path, std::ios::binary);
    if (!f) return bad("cannot be opened");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    constexpr std::size_t kHeader = sizeof kMagic + sizeof(std::uint32_t) + sizeof(std::uint64_t);
    if (bytes.size() < kHeader + sizeof(std::uint64_t) || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return bad("is not a navmesh cache");
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t sum;
    std::memcpy(&sum, bytes.data() + body, sizeof sum);
    Reader r(bytes, body);
    r.take(sizeof kMagic);
    std::uint32_t version = 0;
    std::uint64_t hash = 0;
    r.get(version);
    r.get(hash);
    if (version != kVersion) return bad("format version " + std::to_string(version) + ", expected " + std::to_string(kVersion));
    if (hash != expectedHash) return bad("baked from other content (hash differs)");
    if (fnv1a(bytes.data(), body) != sum) return bad("is damaged (checksum differs)");

    dtNavMeshParams p{};
    std::int32_t maxTiles = 0, maxPolys = 0;
    std::uint32_t count = 0;
    if (!r.get(p.orig[0]) || !r.get(p.orig[1]) || !r.get(p.orig[2]) || !r.get(p.tileWidth) || !r.get(p.tileHeight) ||
        !r.get(maxTiles) || !r.get(maxPolys) || !r.get(count))
        return bad("header is cut short");
    if (maxTiles <= 0 || maxPolys <= 0 || count > static_cast<std::uint32_t>(maxTiles))
        return bad("header holds impossible sizes");
    p.maxTiles = maxTiles;
    p.maxPolys = maxPolys;
    out.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        const unsigned char* src = nullptr;
        if (!r.get(size) || size == 0 || size > kMaxTileBytes || !(src = r.take(size))) {
            out.clear();
            return bad("tile " + std::to_string(i) + " has a bad size or is cut short");
        }
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!data) return bad("out of memory");
        std::memcpy(data, src, size);
        out.add(data, static_cast<int>(size));
    }
    if (!r.atEnd()) {
        out.clear();
        return bad("has trailing bytes");
    }
    out.params = p;
    out.hash = hash;
    return true;
}

}  // namespace hunt
