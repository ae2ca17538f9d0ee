#pragma once
#include <string>
#include <unordered_map>

namespace hunt {

// Pictures under the content folder as OpenGL ES textures, loaded on first use and kept.
// A file that does not load is logged once (naming it) and drawn as its flat colour.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The folder that relative texture names are read from.
    void setDirectory(std::string dir) { dir_ = std::move(dir); }
    const std::string& directory() const { return dir_; }
    // The texture of a file under the folder ("textures/menu.png"), 0 when it cannot be loaded.
    unsigned get(const std::string& file);
    // Frees every texture (call while the context is current).
    void clear();

private:
    std::string dir_;
    std::unordered_map<std::string, unsigned> textures_;  // 0: failed, not tried again
};

}  // namespace hunt
