/*
 * Gathers rectangles, pictures and glyphs as quads in memory and draws them together at the end of
 * a pass. After a successful init(), a pass is begin(), the drawing calls, then end(). The drawing
 * calls all lead to quad(), which appends four vertices and either extends the current batch or
 * starts one. end() uploads the vertices and draws the batches in order, so later quads cover
 * earlier ones. The text methods share layout_ as scratch space, and each layout replaces the
 * last.
 */
#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/ui/UiDrawItem.h"

namespace hunt {

namespace {

// Maps pixels to clip space and flips y, since pixel rows run downwards: on an 800x600 screen (0,
// 0) becomes (-1, 1) and (800, 600) becomes (1, -1). The locations must match the attribute
// indices set in init().
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// One texture read a pixel at most (a software rasteriser pays for every one): a run of quads is
// drawn with the glyph atlas or one picture bound, or with none when it holds flat colour only.
const char* kTexturedFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 c = vColor;
    if (vMode > 1.5) c *= t;
    else if (vMode > 0.5) c.a *= t.r;
    outColor = c;
}
)";

// Pairs with the same vertex shader; GLSL ES lets the outputs it does not read go unused.
const char* kFlatFragment = R"(
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

constexpr float kDisabledShade = 0.5f;  // a button that takes no press is drawn this much darker

}  // namespace

UiRenderer::~UiRenderer() {
    glyphs_.close();
    textures_.clear();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool UiRenderer::init(std::string& error) {
    if (!textured_.build("ui", kVertex, kTexturedFragment, error) || !flat_.build("ui flat", kVertex, kFlatFragment, error))
        return false;
    // Locations stay fixed until a program is linked again, so one lookup is enough.
    uTexturedScreen_ = textured_.uniform("uScreen");
    uTexture_ = textured_.uniform("uTexture");
    uFlatScreen_ = flat_.uniform("uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // has to be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    // The index buffer binding is part of the vertex array's state, so it is made while vao_ is
    // bound; end() relies on it after binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    return true;
}

void UiRenderer::begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    batches_.clear();
    glyphs_.beginFrame();
}

void UiRenderer::quad(const Rect& r, vec2 uv0, vec2 uv1, Color c, float mode, unsigned texture) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    // The mode is compared halfway between its values 0, 1 and 2, as in the fragment shader.
    const unsigned needs = mode > 1.5f ? texture : mode > 0.5f ? glyphs_.texture() : 0;
    // Flat colour ignores the sampled texture, so it joins whatever run is open. Flat, glyph,
    // flat, picture gives two batches: three quads with the atlas, then one with the picture from
    // firstQuad 3.
    if (batches_.empty() || (needs && needs != batches_.back().texture)) {
        if (!batches_.empty() && batches_.back().texture == 0) {
            batches_.back().texture = needs;  // a run of flat colour takes the first texture met
        } else {
            // Taken before this quad's vertices are added, so the count is the quad's own index.
            batches_.push_back(Batch{needs, vertices_.size() / 4, 0});
        }
    }
    ++batches_.back().quads;
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Corners run clockwise from the top left; the index pattern in end() depends on this order.
    vertices_.push_back({x0, y0, uv0.x, uv0.y, c.r, c.g, c.b, c.a, mode});
    vertices_.push_back({x1, y0, uv1.x, uv0.y, c.r, c.g, c.b, c.a, mode});
    vertices_.push_back({x1, y1, uv1.x, uv1.y, c.r, c.g, c.b, c.a, mode});
    vertices_.push_back({x0, y1, uv0.x, uv1.y, c.r, c.g, c.b, c.a, mode});
}

void UiRenderer::rect(const Rect& r, Color color, const std::string& picture) {
    const unsigned t = picture.empty() ? 0 : textures_.get(picture);
    if (t)
        quad(r, vec2(0), vec2(1), color, 2, t);
    else
        quad(r, vec2(0), vec2(0), color, 0, 0);
}

void UiRenderer::picture(const Rect& r, unsigned texture, vec2 uv0, vec2 uv1, Color color) {
    if (texture)
        quad(r, uv0, uv1, color, 2, texture);
    else
        quad(r, vec2(0), vec2(0), color, 0, 0);
}

vec2 UiRenderer::measure(const std::string& line, int pixelSize) {
    int w = 0, h = 0;
    glyphs_.layout(line, pixelSize, layout_, w, h);
    return vec2(w, h);
}

float UiRenderer::text(float x, float y, const std::string& line, int pixelSize, Color color) {
    int w = 0, h = 0;
    glyphs_.layout(line, pixelSize, layout_, w, h);
    // The texture is passed as 0 because quad() picks the glyph atlas itself for mode 1.
    for (const GlyphAtlas::Quad& q : layout_)
        quad(Rect{x + q.x, y + q.y, q.w, q.h}, vec2(q.u0, q.v0), vec2(q.u1, q.v1), color, 1, 0);
    return static_cast<float>(w);
}

void UiRenderer::textIn(const Rect& r, const std::string& line, int pixelSize, const std::string& align, Color color) {
    if (line.empty() || pixelSize <= 0) return;
    int w = 0, h = 0;
    glyphs_.layout(line, pixelSize, layout_, w, h);
    float x = r.x;
    if (align == "center")
        x += (r.width - w) / 2;
    else if (align == "right")
        x += r.width - w;
    // Without a height, r.y is the top of the line.
    const float y = r.height > 0 ? r.y + (r.height - h) / 2 : r.y;
    for (const GlyphAtlas::Quad& q : layout_)
        quad(Rect{x + q.x, y + q.y, q.w, q.h}, vec2(q.u0, q.v0), vec2(q.u1, q.v1), color, 1, 0);
}

void UiRenderer::item(const UiDrawItem& item) {
    // A fully transparent item skips its fill and picture but can still show text.
    if (item.kind != UiDrawItem::Kind::Label && item.color.a > 0) {
        const float shade = item.enabled ? 1.0f : kDisabledShade;
        // The shade darkens the colour and leaves alpha alone, so a disabled item covers as much
        // as an enabled one.
        rect(item.rect, Color{item.color.r * shade, item.color.g * shade, item.color.b * shade, item.color.a},
             item.kind == UiDrawItem::Kind::Widget ? item.texture : std::string());
    }
    if (item.text.empty() || item.fontSize <= 0) return;
    textIn(item.rect, item.text, item.fontSize, item.align, item.textColor);
}

void UiRenderer::end(RenderStats& stats) {
    // An empty pass leaves the GL state and the statistics untouched.
    if (vertices_.empty()) return;
    const size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    if (quads > indexQuads_) {
        // Growing to at least double keeps rebuilds rare: with 100 quads covered, a need for 130
        // makes room for 200, or 1200 indices.
        indexQuads_ = std::max(quads, indexQuads_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(indexQuads_ * 6);
        // The indices depend on the quad number alone, so the buffer serves later passes
        // unchanged. Quad 1 gives 4, 5, 6, 4, 6, 7.
        for (uint32_t q = 0; q < indexQuads_; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > bufferBytes_) bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
    // Asking for storage without data lets the driver hand out a new block instead of waiting for
    // draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    // At least 1, because the vertex shader divides by the screen size.
    const float w = static_cast<float>(std::max(width_, 1)), h = static_cast<float>(std::max(height_, 1));
    // glUniform calls act on the program in use, so each program is selected before its values are
    // set. flat_ comes last, which is the state the loop's flat flag starts from.
    textured_.use();
    glUniform2f(uTexturedScreen_, w, h);
    glUniform1i(uTexture_, 0);
    flat_.use();
    glUniform2f(uFlatScreen_, w, h);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: alpha 0.5
    // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    bool flat = true;
    for (const Batch& b : batches_) {
        // quad() gives a flat run the first texture that follows, so a flat batch is the sole
        // batch of its pass and the program changes at most once.
        if ((b.texture == 0) != flat) {
            flat = b.texture == 0;
            (flat ? flat_ : textured_).use();
        }
        if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture);
        // The offset is in bytes: a batch from quad 3 starts at index 18, byte 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(b.firstQuad * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
    // Blending is switched off again, while the depth test and face culling stay disabled after
    // the pass.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    vertices_.clear();
    batches_.clear();
}

}  // namespace hunt
