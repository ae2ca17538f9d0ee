#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/ui/UiDrawItem.h"

namespace hunt {

bool GlRenderer::init(const std::string& fontPath, std::string& error) {
    if (!scene_.init(error) || !ui_.init(error)) return false;
    if (fontPath.empty()) {
        fontProblem_ = "no UI font found (DejaVuSans.ttf): the UI is drawn without text";
    } else {
        std::string why;
        fontOk_ = ui_.glyphs().open(fontPath, why);
        if (!fontOk_) fontProblem_ = why + ": the UI is drawn without text";
    }
    check();
    ready_ = true;
    return true;
}

void GlRenderer::check() {
    const GLenum e = glGetError();
    if (e != GL_NO_ERROR && error_ == 0) error_ = e;
    while (glGetError() != GL_NO_ERROR) {
    }
}

unsigned GlRenderer::takeError() {
    check();
    const unsigned e = error_;
    error_ = 0;
    return e;
}

void GlRenderer::render(const Scene& scene, const std::vector<UiDrawItem>& items, int width, int height,
                        Color background) {
    stats_ = RenderStats{};
    if (!ready_ || width < 1 || height < 1 || !target_.bind(width, height)) return;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    scene_.draw(scene, width, height, stats_);

    ui_.begin(width, height);
    for (const UiDrawItem& item : items) ui_.item(item);
    ui_.end(stats_);
    check();
}

bool GlRenderer::read(Image& out) const {
    if (target_.width() < 1) return false;
    out.width = target_.width();
    out.height = target_.height();
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    std::vector<unsigned char> rows(out.pixels.size());
    target_.read(rows.data());
    // OpenGL reads bottom row first; pictures go top row first.
    const size_t stride = static_cast<size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[y * stride], &rows[(out.height - 1 - y) * stride], stride);
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return true;
}

}  // namespace hunt
