/*
 * Owns a framebuffer with colour and depth renderbuffers and moves its picture to the window or to
 * memory. bind() comes first; until it succeeds, present() and read() do nothing. All of it, the
 * destructor included, needs the OpenGL context current.
 */
#include "platform/render/FrameTarget.h"

#include <GLES3/gl3.h>

namespace hunt {

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release harmless and make the next bind() build anew.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool FrameTarget::bind(int width, int height) {
    // Reuse keeps the old contents; clearing is up to the caller.
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // On failure the window's framebuffer is left bound and the names go back to 0, so a later
        // call tries again from scratch.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void FrameTarget::present(int windowWidth, int windowHeight) const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the scaling.
    const bool same = windowWidth == width_ && windowHeight == height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    // Drawing after this goes to the window until bind() is called again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::read(unsigned char* pixels) const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // RGBA rows are always a multiple of 4 bytes (width 3 gives 12), so this alignment adds no
    // padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace hunt
