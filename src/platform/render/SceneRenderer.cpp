#include "platform/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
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
layout(location = 7) in vec4 aTint;  // a model's vertex colour; white for the primitives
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
    vColorFog = vec4(aColor.rgb * aTint.rgb * (uAmbient * sky + uSun * sun), (depth - uFog.x) * uFog.y);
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

struct Look {
    Color sky{0.19f, 0.30f, 0.47f, 1};
    Color fog{0.7f, 0.8f, 0.9f, 1};
    float fogStart = 0, fogEnd = 0;
    vec3 sunDirection{0.35f, -1.0f, 0.45f};
    Color sun{0.7f, 0.68f, 0.6f, 1};
    Color ambient{0.4f, 0.42f, 0.45f, 1};
};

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

uint64_t SceneRenderer::nextId() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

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
        shapes_.push_back(makeShape(mesh.vertices.data(), mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex),
                                    sizeof(PrimitiveMesh::Vertex), false, mesh.indices.data(), mesh.indices.size()));
    }
    return true;
}

SceneRenderer::Shape SceneRenderer::makeShape(const void* vertices, size_t vertexBytes, int stride, bool tinted,
                                              const uint16_t* indices, size_t indexCount) {
    Shape s;
    s.indexCount = static_cast<int>(indexCount);
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vertices);
    glGenBuffers(1, &s.indices);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    if (tinted) {  // four bytes of colour after the normal
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint16_t)), indices, GL_STATIC_DRAW);
    // The per-instance attributes: model matrix columns then colour, stepping once per instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return s;
}

int SceneRenderer::modelShape(const std::string& file, const std::string& mesh) {
    const std::string key = file + ":" + mesh;
    if (auto it = modelShapes_.find(key); it != modelShapes_.end()) return it->second;
    std::string error;
    const std::shared_ptr<const ModelFile> model = ModelFile::load(contentDir_, file, error);
    const ModelFile::Mesh* m = model ? model->mesh(mesh) : nullptr;
    int shape = -1;
    if (m) {
        Shape s = makeShape(m->vertices.data(), m->vertices.size() * sizeof(ModelFile::Vertex), sizeof(ModelFile::Vertex),
                            true, m->indices.data(), m->indices.size());
        s.centre = m->centre;
        s.radius = m->radius;
        s.unitBox = false;
        shape = static_cast<int>(shapes_.size());
        shapes_.push_back(s);
    } else if (loggedModels_.insert(key).second) {
        Log::write("cannot draw mesh \"" + mesh + "\" of " +
                   (model ? file + ": it has no such mesh" : error));
    }
    modelShapes_.emplace(key, shape);
    return shape;
}

void SceneRenderer::gather(const Scene& scene, std::vector<Camera*>& cameras) {
    items_.clear();
    const auto& kinds = PrimitiveMesh::kinds();
    for (GameObject* o : scene.objects()) {
        if (!o->activeInHierarchy() || o->removed()) continue;
        for (const auto& c : o->components()) {
            if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
                if (!mesh->visible) continue;
                int shape = -1;
                if (mesh->model.empty()) {
                    const auto kind = std::find(kinds.begin(), kinds.end(), mesh->mesh);
                    if (kind == kinds.end()) continue;
                    shape = static_cast<int>(kind - kinds.begin());
                } else {
                    MeshRenderer::DrawCache& cache = mesh->drawCache;
                    if (cache.renderer != id_ || cache.model != mesh->model || cache.mesh != mesh->mesh)
                        cache = {id_, mesh->model, mesh->mesh, modelShape(mesh->model, mesh->mesh)};
                    shape = cache.shape;
                    if (shape < 0) continue;
                }
                Item item;
                item.shape = shape;
                item.instance.model = o->transform().localToWorld();
                item.instance.color = glm::vec4(mesh->color.r, mesh->color.g, mesh->color.b, mesh->color.a);
                const glm::mat4& m = item.instance.model;
                const Shape& s = shapes_[static_cast<size_t>(shape)];
                if (s.unitBox) {
                    item.centre = glm::vec3(m[3]);
                    // Half the diagonal of the scaled unit box holds every shape.
                    item.radius = 0.5f * std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) +
                                                   glm::dot(glm::vec3(m[1]), glm::vec3(m[1])) +
                                                   glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
                } else {
                    item.centre = glm::vec3(m * glm::vec4(s.centre, 1));
                    item.radius = s.radius * std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                                                                 glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                                                 glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
                }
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
    // The viewport: 0..1 units from the top-left; OpenGL counts from the bottom-left.
    const Rect& v = camera.viewport;
    const int x0 = static_cast<int>(std::lround(std::clamp(v.x, 0.0f, 1.0f) * width));
    const int x1 = static_cast<int>(std::lround(std::clamp(v.x + v.width, 0.0f, 1.0f) * width));
    const int y0 = static_cast<int>(std::lround(std::clamp(1 - (v.y + v.height), 0.0f, 1.0f) * height));
    const int y1 = static_cast<int>(std::lround(std::clamp(1 - v.y, 0.0f, 1.0f) * height));
    if (x1 <= x0 || y1 <= y0) return;
    ++stats.cameras;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);

    const vec3 eye = camera.transform().position();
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
    glDepthMask(GL_TRUE);
    if (!camera.clearDepthOnly) {
        glClearColor(look.sky.r, look.sky.g, look.sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4 viewProj = camera.projection(static_cast<float>(x1 - x0) / (y1 - y0)) * camera.view();
    glm::vec4 planes[6];
    frustumPlanes(viewProj, planes);

    // The visible meshes, in drawing order.
    visible_.clear();
    // Beyond the end of the fog a mesh is all fog colour: not drawn at all.
    const bool fogCulls = look.fogEnd > look.fogStart && look.fogEnd > 0;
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
    if (visible_.empty()) return;
    // By shape for instancing, nearest first within each, so hidden pixels fail the depth test
    // before they are shaded.
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        if (a.large != b.large) return b.large;
        if (a.item->shape != b.item->shape) return a.item->shape < b.item->shape;
        return a.distance < b.distance;
    });
    batch_.resize(visible_.size());
    for (size_t i = 0; i < visible_.size(); ++i) batch_[i] = visible_[i].item->instance;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = batch_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // A fresh store each time, so the driver never waits for the previous camera's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch_.data());

    program_.use();
    glVertexAttrib4f(7, 1, 1, 1, 1);  // the primitives' vertex colour (their arrays leave it unset)
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(uEye_, eye.x, eye.y, eye.z);
    const vec3 forward = glm::normalize(camera.transform().forward());
    glUniform3f(uForward_, forward.x, forward.y, forward.z);
    const vec3 toSun = -glm::normalize(glm::length(look.sunDirection) > 0 ? look.sunDirection : vec3(0, -1, 0));
    glUniform3f(uSunDir_, toSun.x, toSun.y, toSun.z);
    glUniform3f(uSun_, look.sun.r, look.sun.g, look.sun.b);
    glUniform3f(uAmbient_, look.ambient.r, look.ambient.g, look.ambient.b);
    glUniform3f(uFogColor_, look.fog.r, look.fog.g, look.fog.b);
    const bool fog = look.fogEnd > look.fogStart && look.fogEnd > 0;
    glUniform2f(uFog_, look.fogStart, fog ? 1.0f / (look.fogEnd - look.fogStart) : 0.0f);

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
