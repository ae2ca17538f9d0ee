/*
 * Lays out lines of text as textured quads, drawing each glyph the first time it is needed and
 * packing it into one shared texture. layout decodes the UTF-8, asks glyph for every code point
 * and moves a pen along the line. glyph answers from its map or renders through the font of that
 * size, then uploads at the packing position, which runs in rows from left to right. When a glyph
 * finds no room it sets full_, and the next beginFrame empties the map and packs from the corner
 * again. So beginFrame has to come before the frame's layouts, or their quads would point at
 * replaced glyphs.
 */
#include "platform/render/GlyphAtlas.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace hunt {

namespace {

constexpr int kPadding = 1;  // empty pixels around each glyph, so sampling never bleeds

// The next code point of UTF-8 text from i (advanced); U+FFFD for a malformed sequence.
uint32_t decode(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following bytes. For C3
    // A9, C3 gives 3, then 3 << 6 | 0x29 is 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it as a
        // character of its own.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() { close(); }

bool GlyphAtlas::open(const std::string& fontPath, std::string& error) {
    // Opened only to prove the file is a usable font; font() opens it again at each size asked
    // for.
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe) {
        error = fontPath + ": cannot open the font (" + TTF_GetError() + ")";
        return false;
    }
    TTF_CloseFont(probe);
    fontPath_ = fontPath;
    return true;
}

// A second call finds empty maps and a zero texture name, so the destructor may follow an explicit
// close.
void GlyphAtlas::close() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    glyphs_.clear();
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    fontPath_.clear();
}

TTF_Font* GlyphAtlas::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    fonts_[pixelSize] = f;
    return f;
}

// Keeps the texture object and the open fonts; only the record of what lies where is dropped, and
// later uploads overwrite the old pixels.
void GlyphAtlas::reset() {
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::beginFrame() {
    if (full_) reset();
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(int pixelSize, uint32_t codepoint) {
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &g.advance) != 0) return nullptr;
    SDL_Surface* s = codepoint == ' ' ? nullptr : TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = rgba;
    }
    if (s && s->w > 0 && s->h > 0) {
        // Starts a new row below the tallest glyph of this one. With the pen at 1010, a glyph 20
        // wide needs 1031 of 1024 pixels and wraps.
        if (penX_ + s->w + kPadding > kSize) {
            penX_ = 0;
            penY_ += rowHeight_ + kPadding;
            rowHeight_ = 0;
        }
        if (s->w + kPadding > kSize || penY_ + s->h + kPadding > kSize) {
            full_ = true;
            SDL_FreeSurface(s);
            return nullptr;  // not kept: tried again after the next fresh start
        }
        if (!texture_) {
            glGenTextures(1, &texture_);
            glBindTexture(GL_TEXTURE_2D, texture_);
            std::vector<uint8_t> clear(static_cast<size_t>(kSize) * kSize, 0);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // Coverage is the surface's alpha (ARGB8888: the top byte of each pixel).
        std::vector<uint8_t> coverage(static_cast<size_t>(s->w) * s->h);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) coverage[static_cast<size_t>(y) * s->w + x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(s);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The coverage rows are packed without gaps. At OpenGL's default alignment of 4, a glyph 5
        // wide would be read as 8 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
        g.x = penX_;
        g.y = penY_;
        g.w = s->w;
        g.h = s->h;
        penX_ += s->w + kPadding;
        rowHeight_ = std::max(rowHeight_, s->h);
    }
    if (s) SDL_FreeSurface(s);
    g.placed = true;
    // Glyphs without pixels, such as the space, are kept too, for their advance. The pointer
    // survives later insertions into the map but not reset or close.
    return &(glyphs_[key] = g);
}

void GlyphAtlas::layout(const std::string& text, int pixelSize, std::vector<Quad>& out, int& width, int& height) {
    out.clear();
    width = height = 0;
    if (!ready() || text.empty()) return;
    pixelSize = std::clamp(pixelSize, 1, 512);
    TTF_Font* f = font(pixelSize);
    if (!f) return;
    height = TTF_FontHeight(f);
    const float inv = 1.0f / kSize;
    int pen = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = decode(text, i);
        if (previous) pen += TTF_GetFontKerningSizeGlyphs32(f, previous, cp);
        previous = cp;
        const Glyph* g = glyph(pixelSize, cp);
        // A glyph that is not available adds neither a quad nor its advance, so the line is
        // narrower for that frame.
        if (!g) continue;
        if (g->w > 0)
            out.push_back(Quad{static_cast<float>(pen), 0, static_cast<float>(g->w), static_cast<float>(g->h), g->x * inv,
                               g->y * inv, (g->x + g->w) * inv, (g->y + g->h) * inv});
        pen += g->advance;
    }
    width = pen;
}

}  // namespace hunt
