/*
 * Renders a line of text to a texture once and returns that texture while the line keeps being
 * asked for. line() marks its entry as used, and endFrame() clears the marks and destroys entries
 * without one, so endFrame() belongs once after the frame's drawing. Fonts stay open per size
 * until close().
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace hunt {

namespace {
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::~TextCache() { close(); }

void TextCache::close() {
    clear();
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    fontPath_.clear();
}

bool TextCache::open(const std::string& fontPath, std::string& error) {
    // Opening once proves the file is a usable font; sizes are opened as they are asked for.
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe) {
        error = fontPath + ": cannot open the font (" + TTF_GetError() + ")";
        return false;
    }
    fontPath_ = fontPath;
    fonts_[16] = probe;
    return true;
}

TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    fonts_[pixelSize] = f;  // a failure is remembered as null and not retried
    return f;
}

SDL_Texture* TextCache::line(SDL_Renderer* renderer, const std::string& text, int pixelSize, int& width,
                             int& height) {
    width = height = 0;
    if (text.empty() || !ready()) return nullptr;
    // Clamping comes before the key is made, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Digits cannot contain a newline, so the first one ends the size even if the text has its
    // own: size 24 and "Hi" give "24\nHi".
    const std::string key = std::to_string(pixelSize) + '\n' + text;
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        Entry e;
        if (TTF_Font* f = font(pixelSize)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                e.texture = SDL_CreateTextureFromSurface(renderer, s);
                e.width = s->w;
                e.height = s->h;
                SDL_FreeSurface(s);
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // A line that failed to render is stored with a null texture too, so it is not rendered
        // again while it is asked for each frame.
        it = lines_.emplace(key, e).first;
    }
    it->second.used = true;
    width = it->second.width;
    height = it->second.height;
    return it->second.texture;
}

void TextCache::endFrame() {
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.used) {
            // A new entry starts as used, so it survives the first endFrame() after it is made and
            // goes at the next one if nobody asks for it in between.
            it->second.used = false;
            ++it;
        } else {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        }
    }
}

void TextCache::clear() {
    for (auto& [key, e] : lines_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    lines_.clear();
}

}  // namespace hunt
