#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace hunt {

// Rendered lines of text for one renderer: one font file opened at each pixel size asked for, and
// one white texture per (text, size) kept while it is drawn every frame (tinted when drawn).
class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the font file (TrueType). False with a message naming the file when it cannot be read.
    bool open(const std::string& fontPath, std::string& error);
    bool ready() const { return !fontPath_.empty(); }

    // A texture of the text at a size in pixels (1 to 512), or null for empty text or no font.
    // width and height are its size in pixels. It stays valid until endFrame() finds it unused.
    SDL_Texture* line(SDL_Renderer* renderer, const std::string& text, int pixelSize, int& width, int& height);
    // Frees the lines not asked for since the last endFrame().
    void endFrame();
    // Frees every line made for the renderer (call before the renderer goes).
    void clear();
    // Frees the lines and closes the font (call before the font library stops).
    void close();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool used = true;
    };
    TTF_Font* font(int pixelSize);

    std::string fontPath_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> lines_;  // key: size, '\n', text
};

}  // namespace hunt
