/*
 * Loads a picture into a GL texture the first time its name is asked for and answers from a map
 * afterwards, failures included. Both loading and clearing make GL calls, so they need the context
 * current.
 */
#include "platform/render/TextureCache.h"

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace hunt {

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [file, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    textures_.clear();
}

unsigned TextureCache::get(const std::string& file) {
    if (file.empty()) return 0;
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    Image image;
    std::string error;
    GLuint t = 0;
    if (Image::load(dir_.empty() ? file : dir_ + "/" + file, image, error)) {
        glGenTextures(1, &t);
        // The new texture stays bound to the active unit, so callers bind what they need before
        // drawing.
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        // Pictures are drawn about their own size: plain bilinear filtering, no mipmaps to sample.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps linear filtering at a border from mixing in the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        Log::write("texture " + error + ": drawn as its flat colour");
    }
    // The key leaves out the folder, so entries already loaded outlast setDirectory() until
    // clear().
    textures_[file] = t;
    return t;
}

}  // namespace hunt
