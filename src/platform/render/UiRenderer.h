#pragma once
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextureCache.h"

namespace hunt {

struct UiDrawItem;

// Flat 2D drawing in screen pixels (top-left origin) over the 3D view: filled and pictured
// rectangles and lines of text, blended in the order asked. The frame's quads go to the GPU in one
// upload and are drawn with one call per change of texture (the glyph atlas or a picture; flat
// colour never breaks a run).
// Needs a current OpenGL ES 3.0 context from init() to the end of its life.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the shader and buffers. False with the reason.
    bool init(std::string& error);
    GlyphAtlas& glyphs() { return glyphs_; }
    TextureCache& textures() { return textures_; }

    // Starts a pass over a screen of that size in pixels.
    void begin(int width, int height);
    // A rectangle of colour; with a picture (a file under the content folder), the picture tinted by it.
    void rect(const Rect& r, Color color, const std::string& picture = {});
    // A rectangle showing part of a picture (uv in 0..1, top-left origin), tinted by a colour.
    void picture(const Rect& r, unsigned texture, vec2 uv0, vec2 uv1, Color color);
    // One line of text with its top-left at x, y; returns its width in pixels.
    float text(float x, float y, const std::string& line, int pixelSize, Color color);
    // The size of a line in pixels.
    vec2 measure(const std::string& line, int pixelSize);
    // Text placed in a rectangle as the retained UI lays it out: aligned left, centre or right,
    // centred vertically when the rectangle has a height.
    void textIn(const Rect& r, const std::string& line, int pixelSize, const std::string& align, Color color);
    // One retained-UI item: fill (dimmed when it takes no press), picture, then its text.
    void item(const UiDrawItem& item);
    // Draws what was gathered.
    void end(RenderStats& stats);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float mode;  // 0 flat colour, 1 glyph coverage, 2 picture
    };
    // A run of quads drawn with one texture bound, the glyph atlas or a picture (0: flat colour only).
    struct Batch {
        unsigned texture = 0;
        size_t firstQuad = 0, quads = 0;
    };
    void quad(const Rect& r, vec2 uv0, vec2 uv1, Color c, float mode, unsigned texture);

    ShaderProgram textured_, flat_;
    int uTexturedScreen_ = -1, uTexture_ = -1, uFlatScreen_ = -1;
    unsigned vao_ = 0, buffer_ = 0, indexBuffer_ = 0;
    size_t indexQuads_ = 0;    // quads the index buffer covers
    size_t bufferBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;  // in drawing order; all uploaded in one go at end()
    int width_ = 0, height_ = 0;
    GlyphAtlas glyphs_;
    TextureCache textures_;
    std::vector<GlyphAtlas::Quad> layout_;
};

}  // namespace hunt
