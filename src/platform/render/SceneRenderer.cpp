#include "platform/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/SceneLook.h"

namespace hunt {

namespace {

// Lighting per vertex (faces are flat or gently curved); fog per pixel from a factor that is linear
// in the distance along the view direction, so it interpolates exactly (one ground quad spanning the
// view fades right) and only its clamp is left to each pixel. Colour and fog share one varying.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uForward;  // the camera's view direction, unit
uniform vec3 uSunDir;   // towards the sun, unit
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec2 uFog;  // start, 1 / (end - start); 0 for no fog
out vec4 vColorFog;  // lit colour, fog factor before clamping
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose of rotation times scale: divide by the squared scale of each axis.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    float sun = max(dot(n, uSunDir), 0.0);
    float sky = 0.8 + 0.2 * n.y;
    float depth = dot(world.xyz - uEye, uForward);
    vColorFog = vec4(aColor.rgb * (uAmbient * sky + uSun * sun), (depth - uFog.x) * uFog.y);
    gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
in vec4 vColorFog;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    outColor = vec4(mix(vColorFog.rgb, uFogColor, clamp(vColorFog.a, 0.0, 1.0)), 1.0);
}
)";

constexpr float kOverlayDepthSlice = 1.0f / 16;  // of the depth range, for each camera drawn over the others

// A camera's part of the framebuffer, in pixels from the bottom-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The viewport, in 0..1 units from the top-left, as OpenGL counts it: from the bottom-left, in pixels.
PixelRect pixelViewport(const Rect& v, int width, int height) {
    const int x0 = static_cast<int>(std::lround(std::clamp(v.x, 0.0f, 1.0f) * width));
    const int x1 = static_cast<int>(std::lround(std::clamp(v.x + v.width, 0.0f, 1.0f) * width));
    const int y0 = static_cast<int>(std::lround(std::clamp(1 - (v.y + v.height), 0.0f, 1.0f) * height));
    const int y1 = static_cast<int>(std::lround(std::clamp(1 - v.y, 0.0f, 1.0f) * height));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The six planes of a view-projection's frustum (a·x + b·y + c·z + d >= 0 inside), not normalised.
void frustumPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (int i = 0; i < 6; ++i) planes[i] /= glm::length(glm::vec3(planes[i]));
}

}  // namespace

// What a camera sees the scene in: its background, fog and light.
struct SceneRenderer::Look {
    Color sky{0.19f, 0.30f, 0.47f, 1};
    Color fog{0.7f, 0.8f, 0.9f, 1};
    float fogStart = 0, fogEnd = 0;
    vec3 sunDirection{0.35f, -1.0f, 0.45f};
    Color sun{0.7f, 0.68f, 0.6f, 1};
    Color ambient{0.4f, 0.42f, 0.45f, 1};
    bool hasFog() const { return fogEnd > fogStart && fogEnd > 0; }
};

SceneRenderer::~SceneRenderer() {
    for (Shape& s : shapes_) {
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vertices);
        glDeleteBuffers(1, &s.indices);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::init(std::string& error) {
    if (!program_.build("mesh", kVertex, kFragment, error)) return false;
    uViewProj_ = program_.uniform("uViewProj");
    uEye_ = program_.uniform("uEye");
    uForward_ = program_.uniform("uForward");
    uSunDir_ = program_.uniform("uSunDir");
    uSun_ = program_.uniform("uSun");
    uAmbient_ = program_.uniform("uAmbient");
    uFogColor_ = program_.uniform("uFogColor");
    uFog_ = program_.uniform("uFog");

    glGenBuffers(1, &instanceBuffer_);
    for (std::string_view kind : PrimitiveMesh::kinds()) {
        const PrimitiveMesh mesh = PrimitiveMesh::build(kind);
        Shape s;
        s.indexCount = static_cast<int>(mesh.indices.size());
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vertices);
        glGenBuffers(1, &s.indices);
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // The per-instance attributes: model matrix columns then colour, stepping once per instance.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint a = 2; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        shapes_.push_back(s);
    }
    return true;
}

void SceneRenderer::gather(const Scene& scene, std::vector<Camera*>& cameras) {
    items_.clear();
    const auto& kinds = PrimitiveMesh::kinds();
    for (GameObject* o : scene.objects()) {
        if (!o->activeInHierarchy() || o->removed()) continue;
        for (const auto& c : o->components()) {
            if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
                if (!mesh->visible) continue;
                const auto kind = std::find(kinds.begin(), kinds.end(), mesh->mesh);
                if (kind == kinds.end()) continue;
                Item item;
                item.shape = static_cast<int>(kind - kinds.begin());
                item.instance.model = o->transform().localToWorld();
                item.instance.color = glm::vec4(mesh->color.r, mesh->color.g, mesh->color.b, mesh->color.a);
                const glm::mat4& m = item.instance.model;
                item.centre = glm::vec3(m[3]);
                // Half the diagonal of the scaled unit box holds every shape.
                item.radius = 0.5f * std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) +
                                               glm::dot(glm::vec3(m[1]), glm::vec3(m[1])) +
                                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
                item.layer = &mesh->layer;
                items_.push_back(item);
            } else if (auto* camera = dynamic_cast<Camera*>(c.get())) {
                if (camera->enabled) cameras.push_back(camera);
            }
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

int SceneRenderer::draw(const Scene& scene, int width, int height, Color background, RenderStats& stats) {
    std::vector<Camera*> cameras;
    gather(scene, cameras);
    // A clear costs a pass over the whole picture: skip it when the first camera makes its own.
    const Camera* first = cameras.empty() ? nullptr : cameras.front();
    const Rect& v = first ? first->viewport : Rect{};
    const bool firstFills = first && !first->clearDepthOnly && v.x <= 0 && v.y <= 0 && v.x + v.width >= 1 &&
                            v.y + v.height >= 1;
    if (!firstFills) {
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (cameras.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    // A camera that draws over the earlier ones gets a nearer slice of the depth range instead of
    // a depth clear, which would cost a pass over the whole picture. Such overlays see a few metres
    // (a first-person gun), so each takes a thin slice and the world's view keeps most of the
    // 16-bit depth buffer's steps.
    int overlays = 0;
    for (const Camera* camera : cameras) overlays += camera->clearDepthOnly;
    const float slice = std::min(kOverlayDepthSlice, 1.0f / static_cast<float>(overlays + 1));
    int level = overlays;
    for (const Camera* camera : cameras) {
        if (camera->clearDepthOnly && level > 0) --level;
        glDepthRangef(level * slice, level == overlays ? 1.0f : (level + 1) * slice);
        drawCamera(scene, *camera, width, height, stats);
    }
    glDepthRangef(0, 1);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return static_cast<int>(cameras.size());
}

void SceneRenderer::drawCamera(const Scene& scene, const Camera& camera, int width, int height, RenderStats& stats) {
    const PixelRect px = pixelViewport(camera.viewport, width, height);
    if (px.width <= 0 || px.height <= 0) return;
    ++stats.cameras;
    glViewport(px.x, px.y, px.width, px.height);
    glScissor(px.x, px.y, px.width, px.height);
    glEnable(GL_SCISSOR_TEST);

    const vec3 eye = camera.transform().position();
    const Look look = lookFor(scene, camera, eye);
    clearView(camera, look);
    const glm::mat4 viewProj = camera.projection(static_cast<float>(px.width) / px.height) * camera.view();
    if (!cull(camera, viewProj, eye, look)) return;
    uploadInstances();
    setUniforms(camera, viewProj, eye, look);
    drawBatches(stats);
}

SceneRenderer::Look SceneRenderer::lookFor(const Scene& scene, const Camera& camera, const vec3& eye) {
    Look look;
    look.sky = camera.clearColor;
    if (const SceneLook* l = SceneLook::nearest(scene, eye)) {
        // A top-down map view keeps its own background and sees through the haze.
        if (!camera.orthographic) {
            look.sky = l->skyColor;
            look.fog = l->fogColor;
            look.fogStart = l->fogStart;
            look.fogEnd = l->fogEnd;
        }
        look.sunDirection = l->sunDirection;
        look.sun = l->sunColor;
        look.ambient = l->ambientColor;
    }
    return look;
}

void SceneRenderer::clearView(const Camera& camera, const Look& look) {
    glDepthMask(GL_TRUE);
    if (camera.clearDepthOnly) return;
    glClearColor(look.sky.r, look.sky.g, look.sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool SceneRenderer::cull(const Camera& camera, const glm::mat4& viewProj, const vec3& eye, const Look& look) {
    glm::vec4 planes[6];
    frustumPlanes(viewProj, planes);
    visible_.clear();
    // Beyond the end of the fog a mesh is all fog colour: not drawn at all.
    const bool fogCulls = look.hasFog();
    for (const Item& item : items_) {
        if (!camera.draws(*item.layer)) continue;
        const float distance = glm::distance(item.centre, eye);
        if (fogCulls && distance - item.radius > look.fogEnd) continue;
        bool inside = true;
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), item.centre) + p.w < -item.radius) {
                inside = false;
                break;
            }
        if (!inside) continue;
        // What fills much of the view (the ground: its bounds reach within half their size of the
        // eye) goes after the rest, which then hides its pixels from shading instead of being
        // drawn over it.
        visible_.push_back(Visible{&item, distance < 2 * item.radius, distance});
    }
    if (visible_.empty()) return false;
    // By shape for instancing, nearest first within each, so hidden pixels fail the depth test
    // before they are shaded.
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        if (a.large != b.large) return b.large;
        if (a.item->shape != b.item->shape) return a.item->shape < b.item->shape;
        return a.distance < b.distance;
    });
    return true;
}

void SceneRenderer::uploadInstances() {
    batch_.resize(visible_.size());
    for (size_t i = 0; i < visible_.size(); ++i) batch_[i] = visible_[i].item->instance;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = batch_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // A fresh store each time, so the driver never waits for the previous camera's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch_.data());
}

void SceneRenderer::setUniforms(const Camera& camera, const glm::mat4& viewProj, const vec3& eye, const Look& look) {
    program_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(uEye_, eye.x, eye.y, eye.z);
    const vec3 forward = glm::normalize(camera.transform().forward());
    glUniform3f(uForward_, forward.x, forward.y, forward.z);
    const vec3 toSun = -glm::normalize(glm::length(look.sunDirection) > 0 ? look.sunDirection : vec3(0, -1, 0));
    glUniform3f(uSunDir_, toSun.x, toSun.y, toSun.z);
    glUniform3f(uSun_, look.sun.r, look.sun.g, look.sun.b);
    glUniform3f(uAmbient_, look.ambient.r, look.ambient.g, look.ambient.b);
    glUniform3f(uFogColor_, look.fog.r, look.fog.g, look.fog.b);
    glUniform2f(uFog_, look.fogStart, look.hasFog() ? 1.0f / (look.fogEnd - look.fogStart) : 0.0f);
}

void SceneRenderer::drawBatches(RenderStats& stats) {
    // One instanced draw per run of the same shape.
    for (size_t first = 0; first < visible_.size();) {
        size_t end = first + 1;
        while (end < visible_.size() && visible_[end].item->shape == visible_[first].item->shape &&
               visible_[end].large == visible_[first].large)
            ++end;
        const Shape& shape = shapes_[visible_[first].item->shape];
        const int count = static_cast<int>(end - first);
        glBindVertexArray(shape.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t base = first * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
        ++stats.drawCalls;
        stats.instances += count;
        stats.triangles += count * shape.indexCount / 3;
        first = end;
    }
}

}  // namespace hunt
