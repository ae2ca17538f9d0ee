/*
 * Checks that a navmesh cache which is damaged, is the wrong kind of file or sits behind a link is
 * refused with a telling error and then replaced by a fresh bake. The fixture bakes one small
 * scene, saves it and keeps the good bytes. Table-driven tests then put a spoiled copy, or
 * something that is no cache at all, at the same path and hand over to one shared helper that
 * loads, rebakes and loads again. The remaining tests cover saving where a symbolic link is in the
 * way, and reading a good cache straight from memory.
 */
#include "platform/nav/internal/NavMeshCache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <DetourCommon.h>

#include "platform/nav/NavTestScene.h"
#include "platform/nav/NavWorld.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;

// The cache file's own header: magic, version, hash, origin, tile size, maxTiles, maxPolys, tile count.
constexpr std::size_t kMaxTilesAt = 8 + 4 + 8 + 12 + 4 + 4;
// maxTiles sits at 40, and it and maxPolys take 4 bytes each, so the count is at 48 and the first
// tile's data starts at 56. A change to the file's header layout must be repeated in these sums,
// or the cases below will spoil the wrong bytes.
constexpr std::size_t kTileCountAt = kMaxTilesAt + 8;
constexpr std::size_t kFirstTileAt = kTileCountAt + 4 + 4;  // past the count and the first tile's size

// The same geometry feeds the fixture's bake and every rebake, which lets hash() match and polygon
// counts be compared. The yawed box breaks up the flat ground, so the mesh has inner edges to
// spoil.
NavGeometry ground() {
    NavGeometry g = navtest::flatArea();
    g.boxes.push_back({{10, 1, 5}, {4, 1, 2}, 30});
    return g;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be loaded at once. Truncating matters because a longer cache from the previous case may still be
// there.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   static_cast<std::streamsize>(bytes.size()));
}

// A cache file taken apart enough to spoil its first tile the way an attacker would: with the file's
// checksum recomputed afterwards, so only the tile checks stand between the bytes and Detour.
struct CacheBytes {
    std::vector<unsigned char> bytes;

    // Points into bytes, so don't keep it across a resize that could reallocate.
    dtMeshHeader& header() { return *reinterpret_cast<dtMeshHeader*>(tile()); }
    unsigned char* tile() { return bytes.data() + kFirstTileAt; }
    template <class T>
    T* section(std::size_t offset) {
        return reinterpret_cast<T*>(tile() + offset);
    }
    // Detour lays a tile out as header, vertices, polygons, links, detail meshes, detail vertices,
    // detail triangles and bounding volume tree, each padded to 4 bytes. These offsets are worked
    // out from the counts currently in the header, so a case that changes a count also moves the
    // later sections; find a section before touching any count.
    std::size_t vertsAt() { return static_cast<std::size_t>(dtAlign4(sizeof(dtMeshHeader))); }
    std::size_t polysAt() { return vertsAt() + static_cast<std::size_t>(dtAlign4(12 * header().vertCount)); }
    std::size_t detailMeshesAt() {
        return polysAt() + static_cast<std::size_t>(dtAlign4(sizeof(dtPoly) * header().polyCount) +
                                                    dtAlign4(sizeof(dtLink) * header().maxLinkCount));
    }
    std::size_t detailTrisAt() {
        const dtMeshHeader& h = header();
        return detailMeshesAt() + static_cast<std::size_t>(dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                                                           dtAlign4(12 * h.detailVertCount));
    }
    std::size_t bvTreeAt() { return detailTrisAt() + static_cast<std::size_t>(dtAlign4(4 * header().detailTriCount)); }
    // The last 8 bytes of the file hold the checksum of everything before them. Call it after the
    // last change; on a shortened file it overwrites what are now the final 8 bytes.
    void resum() {
        const std::uint64_t sum = NavMeshCache::checksum(bytes.data(), bytes.size() - 8);
        std::memcpy(bytes.data() + bytes.size() - 8, &sum, 8);
    }
};

class NavMeshCacheFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = ::testing::TempDir() + "hunt_nav_hostile_" + std::to_string(::getpid());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ + "/navmesh.bin";
        std::string error;
        ASSERT_TRUE(built_.build(ground(), {}, &error)) << error;
        ASSERT_TRUE(built_.saveCache(path_, &error)) << error;
        good_ = readBytes(path_);
        // The spoiled cases below read the first tile's sections from its header.
        CacheBytes c{good_};
        ASSERT_EQ(c.header().magic, DT_NAVMESH_MAGIC);
        // The tree cases write to nodes 0 and 1, so at least two nodes must exist.
        ASSERT_GT(c.header().bvNodeCount, 1);
        ASSERT_GT(c.header().detailMeshCount, 0);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Loads the file at path_ and expects it refused with why; then expects the scene's bake to discard it
    // (saying why, unless there was nothing to discard), bake, and (where a file can take its place) leave
    // a cache that the next run loads.
    void expectRefusedAndRebaked(const std::string& why, bool replaceable = true, bool present = true) {
        NavWorld w;
        std::string error;
        EXPECT_FALSE(w.loadCache(path_, hash(), &error));
        EXPECT_NE(error.find(why), std::string::npos) << error;
        EXPECT_NE(error.find(path_), std::string::npos) << error;
        EXPECT_FALSE(w.ready());

        // Starts as true so that the check for false proves buildCached set it.
        bool fromCache = true;
        std::string discarded;
        ASSERT_TRUE(w.buildCached(ground(), {}, path_, &error, &fromCache, &discarded)) << error;
        EXPECT_FALSE(fromCache);
        if (present)
            EXPECT_NE(discarded.find(why), std::string::npos) << discarded;
        else
            EXPECT_EQ(discarded, "") << "a first run has no cache to discard";
        EXPECT_EQ(w.polygonCount(), built_.polygonCount());
        // The first call should have left a good cache at path_, so this one loads it. Where the
        // path can't be replaced, as with a folder, the build still succeeds but has to bake
        // again.
        ASSERT_TRUE(w.buildCached(ground(), {}, path_, &error, &fromCache, &discarded)) << error;
        EXPECT_EQ(fromCache, replaceable) << discarded;
    }

    std::uint64_t hash() const { return built_.hash(); }

    std::string dir_, path_;
    NavWorld built_;
    std::vector<unsigned char> good_;
};

// With resum the checksum matches and a later check must object; without it the checksum itself
// must. Cutting the file in half is tried both ways: "cut short" with a new sum, "damaged" with
// the old one.
struct SpoiledCase {
    const char* name;
    std::function<void(CacheBytes&)> spoil;
    bool resum;           // recompute the file's checksum afterwards
    const char* message;  // part of the error
};

TEST_F(NavMeshCacheFile, SpoiledBytesAreRefusedBeforeDetourSeesThem) {
    // The values aim at particular limits. Vertex 0xfff0 is the 65520 in its message, a triBase of
    // 1 << 30 times 4 bytes wraps to 0 in 32 bits, and the smallest int has no positive
    // counterpart when a tree escape is negated.
    const SpoiledCase cases[] = {
        {"polygon count raised", [](CacheBytes& c) { c.header().polyCount += 1; }, true, "counts need"},
        {"vertex count raised", [](CacheBytes& c) { c.header().vertCount += 1000; }, true, "counts need"},
        {"link count negative", [](CacheBytes& c) { c.header().maxLinkCount = -8; }, true, "maxLinkCount -8 is out of range"},
        {"counts swapped, size kept",
         [](CacheBytes& c) {
             // Three more polygons and eight fewer links take the same bytes.
             static_assert(3 * sizeof(dtPoly) == 8 * sizeof(dtLink));
             // Polygons are 32 bytes and links 12, so both changes come to 96 bytes and the total
             // size still fits. Only a look at the polygons themselves can tell.
             c.header().polyCount += 3;
             c.header().maxLinkCount -= 8;
         },
         true, "polygon"},
        {"polygon vertex out of range", [](CacheBytes& c) { c.section<dtPoly>(c.polysAt())[0].verts[1] = 0xfff0; }, true,
         "polygon 0 uses vertex 65520"},
        {"polygon neighbour out of range", [](CacheBytes& c) { c.section<dtPoly>(c.polysAt())[0].neis[0] = 0x7000; }, true,
         "polygon 0 has neighbour"},
        {"neighbour that does not share the edge",
         [](CacheBytes& c) {
             dtPoly* polys = c.section<dtPoly>(c.polysAt());
             for (int j = 0; j < polys[0].vertCount; ++j)
                 if (polys[0].neis[j] != 0 && !(polys[0].neis[j] & DT_EXT_LINK)) {
                     // Neighbours are stored as index plus one, with 0 for a border, so 1 means
                     // polygon 0, the "neighbour 0" of the message.
                     polys[0].neis[j] = 1;  // itself
                     return;
                 }
             ADD_FAILURE() << "polygon 0 has no neighbour in its tile";
         },
         true, "polygon 0 and its neighbour 0 do not share edge"},
        {"polygon folded over",
         [](CacheBytes& c) {
             dtPoly& p = c.section<dtPoly>(c.polysAt())[0];
             std::swap(p.verts[0], p.verts[1]);
         },
         true, "polygon 0"},
        {"polygon with 7 vertices", [](CacheBytes& c) { c.section<dtPoly>(c.polysAt())[0].vertCount = 7; }, true,
         "polygon 0 has 7 vertices"},
        {"detail triangles outside the array",
         [](CacheBytes& c) { c.section<dtPolyDetail>(c.detailMeshesAt())[0].triBase = 1u << 30; }, true,
         "detail mesh lies outside"},
        {"tree leaf names no polygon", [](CacheBytes& c) { c.section<dtBVNode>(c.bvTreeAt())[1].i = 1 << 20; }, true,
         "bounding volume node 1"},
        {"tree escape jumps past the end",
         [](CacheBytes& c) { c.section<dtBVNode>(c.bvTreeAt())[0].i = std::numeric_limits<int>::min(); }, true,
         "bounding volume node 0"},
        {"detail mesh without triangles",
         [](CacheBytes& c) { c.section<dtPolyDetail>(c.detailMeshesAt())[0].triCount = 0; }, true,
         "detail mesh has no triangles"},
        {"detail mesh without a boundary edge",
         [](CacheBytes& c) {
             const dtPolyDetail& d = c.section<dtPolyDetail>(c.detailMeshesAt())[0];
             unsigned char* tris = c.tile() + c.detailTrisAt() + 4 * d.triBase;
             // The fourth byte of a detail triangle holds its edge flags; clearing it leaves none
             // marked as lying on the boundary.
             for (int t = 0; t < d.triCount; ++t) tris[4 * t + 3] = 0;
         },
         true, "no edge on the polygon's boundary"},
        {"vertex beyond any world", [](CacheBytes& c) { c.section<float>(c.vertsAt())[3] = 3e37f; }, true,
         "vertex is not finite"},
        {"vertex not a number",
         [](CacheBytes& c) { c.section<float>(c.vertsAt())[4] = std::numeric_limits<float>::quiet_NaN(); }, true,
         "vertex is not finite"},
        {"other Detour version", [](CacheBytes& c) { c.header().version = DT_NAVMESH_VERSION + 1; }, true, "Detour tile version"},
        {"mesh of a billion tiles",
         [](CacheBytes& c) {
             const std::int32_t huge = 1 << 30;
             std::memcpy(c.bytes.data() + kMaxTilesAt, &huge, 4);
         },
         true, "impossible sizes"},
        {"more tiles than the file holds",
         [](CacheBytes& c) {
             std::uint32_t n;
             std::memcpy(&n, c.bytes.data() + kTileCountAt, 4);
             // The count grows but no tile data is added, so the reader runs out of bytes.
             ++n;
             std::memcpy(c.bytes.data() + kTileCountAt, &n, 4);
         },
         true, "cut short"},
        {"cut in half, checksum recomputed", [](CacheBytes& c) { c.bytes.resize(c.bytes.size() / 2); }, true, "cut short"},
        {"cut in half", [](CacheBytes& c) { c.bytes.resize(c.bytes.size() / 2); }, false, "damaged"},
        {"one byte changed", [](CacheBytes& c) { c.tile()[100] ^= 0x40; }, false, "damaged"},
    };
    for (const SpoiledCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the good bytes, so damage never adds up.
        CacheBytes bytes{good_};
        c.spoil(bytes);
        if (c.resum) bytes.resum();
        writeBytes(path_, bytes.bytes);
        expectRefusedAndRebaked(c.message);
    }
}

struct FileKindCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* message;
    bool replaceable;  // a rebaked cache can be renamed over it
};

TEST_F(NavMeshCacheFile, OnlyARegularFileOfBoundedSizeIsRead) {
    const FileKindCase cases[] = {
        {"missing", [](const std::string&) {}, "cannot be opened", true},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "is a folder", false},
        // Opening a FIFO for reading waits for a writer unless it is not blocking: this would hang.
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO", true},
        {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "symbolic link", true},
        {"larger than any cache",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << "HUNTNAV1";
             // One byte past the limit, the smallest size that must be refused.
             fs::resize_file(p, NavMeshCache::kMaxFileBytes + 1);  // sparse: no disk is spent
         },
         "more than the", true},
    };
    for (const FileKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous round left, be it a rebaked cache or a folder. A link is
        // removed itself, not its target.
        fs::remove_all(path_);
        c.make(path_);
        // A failed ASSERT inside make only leaves the lambda, so the test has to stop here itself.
        if (::testing::Test::HasFatalFailure()) return;
        expectRefusedAndRebaked(c.message, c.replaceable, std::string(c.name) != "missing");
    }
}

// Saving must succeed with a link in either place, leave the linked file's bytes alone and put a
// regular file at the cache path.
TEST_F(NavMeshCacheFile, WritingNeverFollowsALink) {
    const std::string victim = dir_ + "/victim.txt";
    writeBytes(victim, {'k', 'e', 'e', 'p'});
    struct {
        const char* name;
        std::string link;
    } cases[] = {{"at the temporary file", NavMeshCache::temporaryPath(path_)}, {"at the cache itself", path_}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_);
        fs::remove_all(NavMeshCache::temporaryPath(path_));
        fs::create_symlink(victim, c.link);
        std::string error;
        ASSERT_TRUE(built_.saveCache(path_, &error)) << error;
        EXPECT_EQ(readBytes(victim), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
        // symlink_status looks at the link itself; plain status would follow it and report the
        // victim, a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(NavMeshCache::temporaryPath(path_))));
        NavWorld w;
        EXPECT_TRUE(w.loadCache(path_, hash(), &error)) << error;
    }
}

TEST_F(NavMeshCacheFile, AGoodCacheReadFromMemoryGivesTheSameMesh) {
    NavTileSet tiles;
    std::string error;
    ASSERT_TRUE(NavMeshCache::read(good_.data(), good_.size(), hash(), tiles, &error)) << error;
    EXPECT_EQ(static_cast<int>(tiles.size()), built_.tileCount());
    NavWorld w;
    ASSERT_TRUE(w.loadCache(path_, hash(), &error)) << error;
    // The first point is at the centre of the box's footprint, the second on open ground. Exact
    // equality is meant, as both worlds should hold the same tiles.
    for (glm::vec3 p : {glm::vec3{10, 0, 5}, glm::vec3{-40, 0, 33}}) EXPECT_EQ(w.nearestPoint(p), built_.nearestPoint(p));
}

}  // namespace
}  // namespace hunt
