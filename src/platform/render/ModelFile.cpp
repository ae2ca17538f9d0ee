/*
 * Reads glTF models, text or binary, into plain vertex and index arrays, and keeps the results in
 * a cache for the whole process. load is the way in: it compares the file's time and size with the
 * cached entry and calls read only when they differ. read parses the bytes with tinygltf, file
 * access turned off, and hands each mesh to readMesh, which has span check every accessor's bounds
 * before a byte is taken from it. Failures travel back up as text, and load puts the file name in
 * front. check uses the same cache to test that a model holds a named mesh.
 */
#include "platform/render/ModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace hunt {

namespace {

// What a vertex attribute or the index list may be stored as.
struct Layout {
    int type;       // TINYGLTF_TYPE_*
    int component;  // TINYGLTF_COMPONENT_TYPE_*
    // True demands a normalised accessor; false accepts either kind.
    bool normalized;
};

bool oneOf(const tinygltf::Accessor& a, std::initializer_list<Layout> allowed) {
    for (const Layout& l : allowed)
        if (a.type == l.type && a.componentType == l.component && (!l.normalized || a.normalized)) return true;
    return false;
}

// The bytes of every element of an accessor, checked to lie within its view and buffer: base and
// stride, or false with the reason.
bool span(const tinygltf::Model& m, int index, const char* what, const unsigned char*& base, size_t& stride,
          size_t& count, std::string& error) {
    // Each index taken from the file is checked before it is used to reach the next table:
    // accessor, then buffer view, then buffer.
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) {
        error = std::string(what) + " names accessor " + std::to_string(index) + ", which does not exist";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    const std::string name = std::string(what) + " (accessor " + std::to_string(index) + ")";
    if (a.sparse.isSparse) {
        error = name + " is sparse, which is not read";
        return false;
    }
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size()) {
        error = name + " has no buffer view";
        return false;
    }
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size()) {
        error = name + ": its buffer view names no buffer";
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const int bytes = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (components <= 0 || bytes <= 0) {
        error = name + " has an unknown element type";
        return false;
    }
    const uint64_t element = uint64_t(components) * uint64_t(bytes);
    // A stride of 0 means the elements are packed tightly, so a float VEC3 then steps by 12 bytes.
    stride = v.byteStride ? v.byteStride : element;
    if (stride < element) {
        error = name + ": its buffer view's stride is shorter than one element";
        return false;
    }
    // Refused before the sum below, where a count of 0 less 1 would wrap round to a huge number.
    if (a.count == 0) {
        error = name + " is empty";
        return false;
    }
    // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
    // stride 16 end at 2 * 16 + 12 = 44, not 48.
    const uint64_t end = uint64_t(a.byteOffset) + uint64_t(stride) * (uint64_t(a.count) - 1) + element;
    if (end > v.byteLength) {
        error = name + " reaches past the end of its buffer view";
        return false;
    }
    if (uint64_t(v.byteOffset) + uint64_t(v.byteLength) > data.size()) {
        error = name + ": its buffer view reaches past the end of its buffer";
        return false;
    }
    base = data.data() + v.byteOffset + a.byteOffset;
    count = a.count;
    return true;
}

// Copies the bytes out because the strides and offsets come from the file and p may not be aligned
// for a float.
float readFloat(const unsigned char* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

// Turns the first primitive of a glTF mesh into out. All counts and element types are settled
// before the arrays are sized, so the loops below can step through the raw bytes without further
// bounds checks. On failure out may be partly filled; read passes a mesh of its own local result,
// so its caller sees none of it.
bool readMesh(const tinygltf::Model& m, const tinygltf::Mesh& source, ModelFile::Mesh& out, std::string& error) {
    out.name = source.name;
    const std::string shown = "mesh \"" + source.name + "\"";
    if (source.primitives.empty()) {
        error = shown + " has no primitives";
        return false;
    }
    const tinygltf::Primitive& p = source.primitives.front();
    if (p.mode != TINYGLTF_MODE_TRIANGLES) {
        error = shown + " is not made of triangles";
        return false;
    }
    const auto attribute = [&](const char* key) {
        const auto it = p.attributes.find(key);
        return it == p.attributes.end() ? -1 : it->second;
    };
    const int positionIndex = attribute("POSITION"), normalIndex = attribute("NORMAL"), colourIndex = attribute("COLOR_0");
    if (positionIndex < 0 || normalIndex < 0) {
        error = shown + " needs POSITION and NORMAL";
        return false;
    }
    const unsigned char *pos = nullptr, *nor = nullptr, *col = nullptr, *idx = nullptr;
    size_t posStride = 0, norStride = 0, colStride = 0, idxStride = 0, count = 0, normals = 0, colours = 0, indices = 0;
    if (!span(m, positionIndex, (shown + " POSITION").c_str(), pos, posStride, count, error) ||
        !span(m, normalIndex, (shown + " NORMAL").c_str(), nor, norStride, normals, error))
        return false;
    if (!oneOf(m.accessors[size_t(positionIndex)], {{TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, false}}) ||
        !oneOf(m.accessors[size_t(normalIndex)], {{TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, false}})) {
        error = shown + ": POSITION and NORMAL must be float VEC3";
        return false;
    }
    // One loop index serves positions, normals and colours alike, so their counts have to agree.
    if (normals != count) {
        error = shown + " has " + std::to_string(count) + " positions but " + std::to_string(normals) + " normals";
        return false;
    }
    // Also bounds the index values, which are stored in 16 bits further down.
    if (count > ModelFile::kMaxVertices) {
        error = shown + " has " + std::to_string(count) + " vertices (at most " + std::to_string(ModelFile::kMaxVertices) + ")";
        return false;
    }
    // Colours are optional: without them col stays null and every vertex is white.
    bool colourFloats = false;
    if (colourIndex >= 0) {
        if (!span(m, colourIndex, (shown + " COLOR_0").c_str(), col, colStride, colours, error)) return false;
        const tinygltf::Accessor& a = m.accessors[size_t(colourIndex)];
        if (!oneOf(a, {{TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, true},
                       {TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, false},
                       {TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, false}})) {
            error = shown + ": COLOR_0 must be normalised unsigned-byte VEC4 or float VEC3 or VEC4";
            return false;
        }
        if (colours != count) {
            error = shown + " has " + std::to_string(count) + " positions but " + std::to_string(colours) + " colours";
            return false;
        }
        colourFloats = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    }
    if (p.indices < 0) {
        error = shown + " has no indices";
        return false;
    }
    if (!span(m, p.indices, (shown + " indices").c_str(), idx, idxStride, indices, error)) return false;
    const tinygltf::Accessor& ia = m.accessors[size_t(p.indices)];
    if (!oneOf(ia, {{TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, false},
                    {TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, false},
                    {TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, false}})) {
        error = shown + ": indices must be unsigned scalars";
        return false;
    }
    if (indices % 3 != 0) {
        error = shown + " has " + std::to_string(indices) + " indices, not a whole number of triangles";
        return false;
    }

    out.vertices.resize(count);
    vec3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < count; ++i) {
        ModelFile::Vertex& v = out.vertices[i];
        const unsigned char* pp = pos + i * posStride;
        const unsigned char* np = nor + i * norStride;
        v.px = readFloat(pp), v.py = readFloat(pp + 4), v.pz = readFloat(pp + 8);
        v.nx = readFloat(np), v.ny = readFloat(np + 4), v.nz = readFloat(np + 8);
        // A NaN or an infinity would otherwise spread into the bounds worked out from these
        // positions.
        if (!std::isfinite(v.px) || !std::isfinite(v.py) || !std::isfinite(v.pz) || !std::isfinite(v.nx) ||
            !std::isfinite(v.ny) || !std::isfinite(v.nz)) {
            error = shown + ": vertex " + std::to_string(i) + " is not a finite number";
            return false;
        }
        v.r = v.g = v.b = v.a = 255;
        if (col) {
            const unsigned char* cp = col + i * colStride;
            if (colourFloats) {
                // Three components or four; with three, alpha keeps the 255 set above. A channel
                // of 0.5 becomes 128, values outside 0 to 1 are clamped, and one that is not
                // finite counts as 0.
                const int n = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(m.accessors[size_t(colourIndex)].type));
                uint8_t* rgba[4] = {&v.r, &v.g, &v.b, &v.a};
                for (int c = 0; c < n; ++c) {
                    const float f = readFloat(cp + 4 * c);
                    *rgba[c] = static_cast<uint8_t>(std::lround(std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f) * 255));
                }
            } else {
                // Normalised bytes already have the stored form, 255 standing for 1, and are
                // copied as they are.
                v.r = cp[0], v.g = cp[1], v.b = cp[2], v.a = cp[3];
            }
        }
        lo = glm::min(lo, vec3(v.px, v.py, v.pz));
        hi = glm::max(hi, vec3(v.px, v.py, v.pz));
    }
    out.indices.resize(indices);
    const int indexBytes = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(ia.componentType));
    for (size_t i = 0; i < indices; ++i) {
        const unsigned char* ip = idx + i * idxStride;
        uint32_t value = 0;
        if (indexBytes == 1) {
            value = ip[0];
        } else if (indexBytes == 2) {
            uint16_t s;
            std::memcpy(&s, ip, 2);
            value = s;
        } else {
            std::memcpy(&value, ip, 4);
        }
        // Vertex numbers run from 0 to count - 1, so with 24 vertices an index of 24 is refused.
        // The narrowing below keeps the value only as long as kMaxVertices is no more than 65536.
        if (value >= count) {
            error = shown + ": index " + std::to_string(i) + " names vertex " + std::to_string(value) + " of " +
                    std::to_string(count);
            return false;
        }
        out.indices[i] = static_cast<uint16_t>(value);
    }
    // The sphere is drawn round the bounding box: its centre, and half its diagonal. A box of 2 by
    // 2 by 1 has a diagonal of 3 and so a radius of 1.5.
    out.centre = 0.5f * (lo + hi);
    out.radius = 0.5f * glm::length(hi - lo);
    return true;
}

// External files are not read: a model's buffers and images must be inside it.
bool refuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err = "it refers to another file (" + path + "), which is not read: embed its buffers";
    return false;
}
// These stand in for tinygltf's file access: no file exists, paths stay as they are, and nothing
// is written.
bool noFile(const std::string&, void*) { return false; }
std::string samePath(const std::string& path, void*) { return path; }
bool refuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }
// Reports success without decoding, as no picture in a model is used here.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// The outcome of the last read of one path, with the file's time and size taken just before it.
// Once filled, it holds either a model or an error.
struct Cached {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    std::shared_ptr<const ModelFile> model;
    std::string error;
};

}  // namespace

// The first of several meshes with the same name wins. The pointer belongs to this model and lasts
// only as long as it does.
const ModelFile::Mesh* ModelFile::mesh(std::string_view name) const {
    for (const Mesh& m : meshes)
        if (m.name == name) return &m;
    return nullptr;
}

// Its messages leave out the file name, which load adds. out is changed only on success.
bool ModelFile::read(const std::string& path, ModelFile& out, std::string& error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "it cannot be read (" + ec.message() + ")";
        return false;
    }
    // Checked before the buffer for the whole file is allocated.
    if (size > kMaxBytes) {
        error = "it has " + std::to_string(size) + " bytes (at most " + std::to_string(kMaxBytes) + ")";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // A file that has shrunk since its size was taken gives a short read, which fails here too.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "it cannot be read";
        return false;
    }

    tinygltf::TinyGLTF loader;
    // The order is that of tinygltf's callback table: exists, expand path, read, write, user data.
    loader.SetFsCallbacks({&noFile, &samePath, &refuseRead, &refuseWrite, nullptr});
    loader.SetImageLoader(&skipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // A binary glTF file starts with these four characters; anything else is parsed as JSON text.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn,
                                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                                         static_cast<unsigned>(bytes.size()), "")
                           : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(),
                                                        static_cast<unsigned>(bytes.size()), "");
    // Trailing newlines and spaces are trimmed from the loader's message, so that it reads as the
    // end of one sentence.
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        error = "it is not a glTF 2.0 model" + (err.empty() ? std::string() : ": " + err);
        return false;
    }
    ModelFile result;
    result.meshes.resize(model.meshes.size());
    for (size_t i = 0; i < model.meshes.size(); ++i)
        if (!readMesh(model, model.meshes[i], result.meshes[i], error)) return false;
    if (result.meshes.empty()) {
        error = "it holds no meshes";
        return false;
    }
    out = std::move(result);
    return true;
}

// Gives the shared model, or null with a message. A file that cannot be looked up returns early
// and leaves its cache entry alone. A model already handed out stays alive with its holders after
// a changed file has replaced it in the cache.
std::shared_ptr<const ModelFile> ModelFile::load(const std::string& dir, const std::string& file, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, Cached> cache;
    const std::string path = dir.empty() ? file : dir + "/" + file;
    std::error_code ec;
    // Taken before the read, so if the file is changed while being read, the next call sees a
    // different stamp and reads it again.
    const auto time = std::filesystem::last_write_time(path, ec);
    const uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
    if (ec) {
        error = file + ": the model file cannot be read (" + ec.message() + ")";
        return nullptr;
    }
    // Held during the read as well, so two threads asking for the same new model read it once; a
    // load of another model waits meanwhile.
    std::lock_guard<std::mutex> lock(mutex);
    Cached& c = cache[path];
    // Reads when the entry is new, with neither model nor error, or when the stamp differs. A
    // failure is remembered like a success: a broken file gives the same message again, without
    // being parsed, until it changes.
    if (!(c.model || !c.error.empty()) || c.time != time || c.size != size) {
        auto model = std::make_shared<ModelFile>();
        std::string why;
        c.time = time;
        c.size = size;
        c.model = read(path, *model, why) ? std::move(model) : nullptr;
        c.error = c.model ? std::string() : file + ": " + why;
    }
    // Empty after a success, which also clears an old message of the caller's.
    error = c.error;
    return c.model;
}

// Empty when the model loads and holds the mesh. Otherwise the message is load's own, or lists the
// names there are, as in: no mesh named "Tail" (it has "Head", "Body"). The list has at least one
// entry, since read refuses a model without meshes.
std::string ModelFile::check(const std::string& dir, const std::string& file, const std::string& mesh) {
    std::string error;
    const std::shared_ptr<const ModelFile> model = load(dir, file, error);
    if (!model) return error;
    if (model->mesh(mesh)) return {};
    std::string held;
    for (const Mesh& m : model->meshes) held += (held.empty() ? "\"" : ", \"") + m.name + "\"";
    return file + ": no mesh named \"" + mesh + "\" (it has " + held + ")";
}

}  // namespace hunt
