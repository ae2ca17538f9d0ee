#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace hunt {

// Glyphs of one TrueType font drawn once into a single-channel texture and reused by every line of
// text at every size. Needs SDL_ttf started and a current OpenGL ES 3.0 context.
// When the texture fills up, glyphs not yet in it are left out until the next frame, which starts
// it afresh.
class GlyphAtlas {
public:
    static constexpr int kSize = 1024;  // texture side, pixels (a few hundred glyphs at UI sizes)

    // One glyph of a laid-out line: where it goes (pixels from the line's top-left) and its texture part.
    struct Quad {
        float x, y, w, h;
        float u0, v0, u1, v1;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Opens the font file. False with a message naming the file when it cannot be read.
    bool open(const std::string& fontPath, std::string& error);
    bool ready() const { return !fontPath_.empty(); }

    // The quads of one line of UTF-8 text at a size in pixels (1 to 512), and the line's size in pixels.
    void layout(const std::string& text, int pixelSize, std::vector<Quad>& out, int& width, int& height);
    // The texture (GL_R8: coverage in the red channel); 0 before the first glyph.
    unsigned texture() const { return texture_; }
    // Call once a frame before any layout: starts the texture afresh if it filled up.
    void beginFrame();
    // Frees the texture and closes the fonts (call before the context and SDL_ttf go).
    void close();

private:
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // in the texture; w = 0: nothing to draw
        int advance = 0;
        bool placed = false;
    };
    TTF_Font* font(int pixelSize);
    const Glyph* glyph(int pixelSize, uint32_t codepoint);
    void reset();

    std::string fontPath_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Glyph> glyphs_;  // key: size << 32 | code point
    unsigned texture_ = 0;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool full_ = false;
};

}  // namespace hunt
