#include "platform/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/GroundSurface.h"
#include "platform/render/LodMeshSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SpotLight.h"

namespace hunt {

namespace {

// Lighting per vertex (faces are flat or gently curved); fog per pixel from a factor that is linear
// in the distance from the eye at each vertex, so the ground fades evenly all round the view and
// meets the sky's horizon colour at fogEnd whichever way the camera looks (only the clamp is left to
// each pixel). Colour and fog share one varying. A terrain's vertices bring their own colour and its
// model matrix is a constant attribute.
// The inputs of every mesh's vertex shader: the shape's vertex, the instance's model matrix and
// colour, and the view with its fog.
const char* kMeshInputs = R"(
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
uniform vec3 uFog;  // start, 1 / (end - start) (0 for no fog), end
)";

const char* kVertex = R"(
const float kFarHaze = 1.6;  // times the fog's end: where high ground has faded too
uniform vec3 uSunDir;   // towards the sun, unit
uniform vec3 uSun;
uniform vec3 uAmbient;
out vec4 vColorFog;  // lit colour, fog factor before clamping
#ifdef SPOTS
out vec3 vWorld;
out vec3 vNormal;
out vec3 vBase;  // the unlit colour
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose of rotation times scale: divide by the squared scale of each axis.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    float sun = max(dot(n, uSunDir), 0.0);
    float sky = 0.8 + 0.2 * n.y;
    float distance = length(world.xyz - uEye);
    // High ground (peaks, mesas, ridges) shows through the haze a little past the fog's end; low
    // ground, and everything far past the end, is all fog colour.
    float thin = 0.55 * smoothstep(8.0, 90.0, world.y - uEye.y) * (1.0 - smoothstep(uFog.z, kFarHaze * uFog.z, distance));
    float fog = (distance - uFog.x) * uFog.y;
    vColorFog = vec4(aColor.rgb * aTint.rgb * (uAmbient * sky + uSun * sun), thin > 0.0 ? min(fog, 1.0) * (1.0 - thin) : fog);
#ifdef SPOTS
    vWorld = world.xyz;
    vNormal = n;
    vBase = aColor.rgb * aTint.rgb;
#endif
    gl_Position = uViewProj * world;
}
)";

// With SPOTS defined (a scene with lamps), each lamp's cone adds its light per pixel, so that it
// leaves a round pool on a floor of few vertices.
const char* kFragment = R"(
in vec4 vColorFog;
uniform vec3 uFogColor;
out vec4 outColor;
#ifdef SPOTS
const int kSpots = 4;
uniform int uSpotCount;
uniform vec3 uSpotPosition[kSpots];
uniform vec3 uSpotDirection[kSpots];  // the way the light goes, unit
uniform vec3 uSpotColor[kSpots];
uniform vec3 uSpotCone[kSpots];       // cos of the edge angle, 1 / (cos inner - cos edge), 1 / range
in vec3 vWorld;
in vec3 vNormal;
in vec3 vBase;
#endif
void main() {
    vec3 color = vColorFog.rgb;
#ifdef SPOTS
    vec3 n = normalize(vNormal);
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 toLamp = uSpotPosition[i] - vWorld;
        float d = length(toLamp);
        vec3 l = toLamp / max(d, 1e-4);
        float cone = clamp((dot(-l, uSpotDirection[i]) - uSpotCone[i].x) * uSpotCone[i].y, 0.0, 1.0);
        float fade = clamp(1.0 - d * uSpotCone[i].z, 0.0, 1.0);
        // A little wrap-round, so that faces side-on to the lamp are lit too.
        float facing = clamp(0.4 + 0.6 * dot(n, l), 0.0, 1.0);
        color += vBase * uSpotColor[i] * (facing * cone * cone * fade);
    }
#endif
    outColor = vec4(mix(color, uFogColor, clamp(vColorFog.a, 0.0, 1.0)), 1.0);
}
)";

// The sky: a grid over the whole view at the far plane, drawn after everything else so that only
// uncovered pixels are filled. Its colour, worked out at the grid's corners, runs from the fog's at
// and below the horizon (where the fogged land meets it, so no edge of the land shows) to the sky's
// higher up, brighter towards the sun.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDir;  // towards the sun, unit
uniform vec3 uSun;
out vec3 vColor;
const int kCells = 8;  // the grid's cells along each side, two triangles each
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    int dx = (corner == 1 || corner == 3 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cell % kCells + dx), float(cell / kCells + dy)) / float(kCells) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float sun = max(dot(dir, uSunDir), 0.0);
    vColor = mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.35, dir.y)) + uSun * 0.3 * pow(sun, 8.0) * step(0.0, dir.y);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";
constexpr int kSkyCells = 8;  // as kCells in the shader

// The sun and clouds: quads given as directions from the eye, put at the far plane so that they
// show only over the sky (where nothing was drawn). Each fades out from `edge.x` to `edge.y` of
// the way from its middle to its rim, with a glow of strength `edge.z` falling off over all of it.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aEdge;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec2 vCorner;
out vec4 vColor;
out vec3 vEdge;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vEdge = aEdge;
    gl_Position = uViewProj * vec4(uEye + aDirection, 1.0);
    gl_Position.z = gl_Position.w;
}
)";

const char* kSpriteFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vEdge;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float glow = 1.0 - min(r, 1.0);
    float a = max(1.0 - smoothstep(vEdge.x, vEdge.y, r), vEdge.z * glow * glow);
    outColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Contact shadows: a disc's vertex alpha (1 in the middle, 0 at the rim) times the shadow's
// strength, fading with the fog like the ground under it.
const char* kShadowVertex = R"(
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    float fog = clamp((length(world.xyz - uEye) - uFog.x) * uFog.y, 0.0, 1.0);
    vColor = vec4(aColor.rgb, aColor.a * aTint.a * (1.0 - fog));
    gl_Position = uViewProj * world;
}
)";

const char* kShadowFragment = R"(
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

constexpr int kShadowSegments = 12;   // round the disc
constexpr size_t kMaxSpots = 4;       // as kSpots in the shader
constexpr float kSunGlow = 4.0f;      // the sun's quad reaches this many times its disc's radius

// A disc of unit radius in XZ facing up: its middle, a ring at 0.55 and the rim, with alpha
// falling from 1 to 0.8 to 0 (so the edge is soft and the middle fairly even).
void shadowDisc(std::vector<ModelFile::Vertex>& vertices, std::vector<uint16_t>& indices) {
    auto add = [&](float x, float z, uint8_t a) { vertices.push_back({x, 0, z, 0, 1, 0, 0, 0, 0, a}); };
    add(0, 0, 255);
    for (int k = 0; k < kShadowSegments; ++k) {
        const float t = 6.2831853f * static_cast<float>(k) / kShadowSegments;
        add(0.55f * std::cos(t), 0.55f * std::sin(t), 204);
        add(std::cos(t), std::sin(t), 0);
    }
    for (int k = 0; k < kShadowSegments; ++k) {
        const auto inner = static_cast<uint16_t>(1 + 2 * k), outer = static_cast<uint16_t>(inner + 1);
        const auto nextInner = static_cast<uint16_t>(1 + 2 * ((k + 1) % kShadowSegments)), nextOuter = static_cast<uint16_t>(nextInner + 1);
        indices.insert(indices.end(), {0, nextInner, inner, inner, nextInner, nextOuter, inner, nextOuter, outer});
    }
}

// A small seeded generator for the clouds' layout (the same sky each frame).
struct SkyRandom {
    uint32_t state;
    float next() {  // 0..1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

constexpr float kFarHaze = 1.6f;      // as in the shader: high ground is seen up to this times the fog's end
constexpr float kHazeRise = 8.0f;     // units above the eye where ground begins to show through the haze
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

// What a camera's view looks like: from the nearest SceneLook, or the camera's own colour.
struct SceneRenderer::Look {
    Color sky{0.19f, 0.30f, 0.47f, 1};
    Color fog{0.7f, 0.8f, 0.9f, 1};
    float fogStart = 0, fogEnd = 0;
    vec3 sunDirection{0.35f, -1.0f, 0.45f};
    Color sun{0.7f, 0.68f, 0.6f, 1};
    Color ambient{0.4f, 0.42f, 0.45f, 1};
    float sunSize = 0;
    int cloudCount = 0;
    Color cloudColor{1, 1, 1, 0.85f};
    int cloudSeed = 1;
    // The unit direction from the ground towards the sun.
    vec3 towardsSun() const { return -glm::normalize(glm::length(sunDirection) > 0 ? sunDirection : vec3(0, -1, 0)); }
    bool fromScene = false;  // a SceneLook gave it
    bool hasFog() const { return fogEnd > fogStart && fogEnd > 0; }
    // The shaders' fog: where it starts, one over its depth (0: none), where it ends.
    glm::vec3 fogUniform() const { return {fogStart, hasFog() ? 1.0f / (fogEnd - fogStart) : 0.0f, fogEnd}; }
};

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
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    if (spriteBuffer_) glDeleteBuffers(1, &spriteBuffer_);
    for (auto& [key, g] : gpuMeshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vertices);
        glDeleteBuffers(1, &g.indices);
    }
}

bool SceneRenderer::MeshProgram::build(const std::string& name, const std::string& defines, std::string& error) {
    const std::string vs = defines + kMeshInputs + kVertex, fs = defines + kFragment;
    if (!program.build(name, vs.c_str(), fs.c_str(), error)) return false;
    viewProj = program.uniform("uViewProj");
    eye = program.uniform("uEye");
    sunDir = program.uniform("uSunDir");
    sun = program.uniform("uSun");
    ambient = program.uniform("uAmbient");
    fogColor = program.uniform("uFogColor");
    fog = program.uniform("uFog");
    spotCount = program.uniform("uSpotCount");
    spotPosition = program.uniform("uSpotPosition");
    spotDirection = program.uniform("uSpotDirection");
    spotColor = program.uniform("uSpotColor");
    spotCone = program.uniform("uSpotCone");
    return true;
}

bool SceneRenderer::init(std::string& error) {
    if (!plain_.build("mesh", "", error) || !spotLit_.build("spot-lit mesh", "#define SPOTS 1\n", error)) return false;
    if (!sprite_.build("sky sprite", kSpriteVertex, kSpriteFragment, error)) return false;
    uSpriteViewProj_ = sprite_.uniform("uViewProj");
    uSpriteEye_ = sprite_.uniform("uEye");
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, direction)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, edge)));
    glBindVertexArray(0);
    if (!shadow_.build("contact shadow", (std::string(kMeshInputs) + kShadowVertex).c_str(), kShadowFragment, error)) return false;
    uShadowViewProj_ = shadow_.uniform("uViewProj");
    uShadowEye_ = shadow_.uniform("uEye");
    uShadowFog_ = shadow_.uniform("uFog");
    if (!sky_.build("sky", kSkyVertex, kSkyFragment, error)) return false;
    uSkyInverseViewProj_ = sky_.uniform("uInverseViewProj");
    uSkyEye_ = sky_.uniform("uEye");
    uSkyColor_ = sky_.uniform("uSkyColor");
    uSkyHorizon_ = sky_.uniform("uHorizonColor");
    uSkySunDir_ = sky_.uniform("uSunDir");
    uSkySun_ = sky_.uniform("uSun");
    glGenVertexArrays(1, &skyVao_);

    glGenBuffers(1, &instanceBuffer_);
    for (std::string_view kind : PrimitiveMesh::kinds()) {
        const PrimitiveMesh mesh = PrimitiveMesh::build(kind);
        shapes_.push_back(makeShape(mesh.vertices.data(), mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex),
                                    sizeof(PrimitiveMesh::Vertex), false, mesh.indices.data(), mesh.indices.size()));
    }
    std::vector<ModelFile::Vertex> disc;
    std::vector<uint16_t> discIndices;
    shadowDisc(disc, discIndices);
    shadowShape_ = static_cast<int>(shapes_.size());
    shapes_.push_back(makeShape(disc.data(), disc.size() * sizeof(ModelFile::Vertex), sizeof(ModelFile::Vertex), true,
                                discIndices.data(), discIndices.size()));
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
    grounds_.clear();
    shadowSources_.clear();
    surfaces_.clear();
    spots_.clear();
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
            } else if (auto* shadow = dynamic_cast<const ContactShadow*>(c.get())) {
                shadowSources_.push_back({o->transform().localToWorld(), shadow});
            } else if (auto* spot = dynamic_cast<const SpotLight*>(c.get())) {
                if (spot->intensity <= 0 || spots_.size() >= kMaxSpots) continue;
                const float edge = glm::radians(std::clamp(spot->angle, 0.5f, 89.0f));
                const float inner = edge * (1 - std::clamp(spot->softness, 0.01f, 1.0f));
                const float cosEdge = std::cos(edge);
                spots_.push_back({o->transform().position(), glm::normalize(o->transform().forward()),
                                  glm::vec3(spot->color.r, spot->color.g, spot->color.b) * spot->intensity,
                                  glm::vec3(cosEdge, 1.0f / std::max(std::cos(inner) - cosEdge, 1e-4f),
                                            1.0f / std::max(spot->range, 0.01f))});
            } else {
                if (auto* surface = dynamic_cast<const GroundSurface*>(c.get())) surfaces_.push_back(surface);
                if (auto* source = dynamic_cast<LodMeshSource*>(c.get())) {
                    Ground ground{nullptr, o->transform().localToWorld(), source};
                    // A mesh whose chunk bounds are known waits until one of them is in a view (drawGrounds).
                    if (fetched_.count(source) || !source->chunkBounds()) {
                        ground.mesh = source->lodMesh();
                        if (!ground.mesh) continue;
                        upload(ground.mesh);  // now, so that only one mesh's arrays are held at a time
                    }
                    grounds_.push_back(std::move(ground));
                }
            }
        }
    }
    placeShadows();
    // Buffers of meshes no longer in the scene go; those of this frame's are made once.
    for (auto& [key, g] : gpuMeshes_) g.used = false;
    for (const Ground& g : grounds_)
        if (g.mesh) upload(g.mesh).used = true;
    for (auto it = gpuMeshes_.begin(); it != gpuMeshes_.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vertices);
        glDeleteBuffers(1, &it->second.indices);
        it = gpuMeshes_.erase(it);
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::placeShadows() {
    shadows_.clear();
    for (const ShadowSource& source : shadowSources_) {
        Item item;
        if (!source.shadow->place(source.pose, surfaces_, item.instance.model)) continue;
        item.shape = shadowShape_;
        item.instance.color = glm::vec4(0, 0, 0, std::min(source.shadow->strength, 1.0f));
        item.centre = vec3(item.instance.model[3]);
        item.radius = std::max(glm::length(vec3(item.instance.model[0])), glm::length(vec3(item.instance.model[2])));
        shadows_.push_back(item);
    }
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
    glm::vec4 planes[6];
    frustumPlanes(viewProj, planes);
    cull(camera, planes, eye, look);
    if (!visible_.empty() || (!grounds_.empty() && camera.draws(std::string()))) {
        uploadInstances(camera, planes, eye, look);
        setUniforms(viewProj, eye, look);
        drawBatches(stats);
        // Terrains are on the default layer.
        static const std::string kDefaultLayer;
        if (camera.draws(kDefaultLayer))
            drawGrounds(planes, eye, look.hasFog() ? look.fogEnd : 0.0f, camera.orthographic, stats);
        drawShadows(viewProj, eye, look, stats);
    }
    // A view with fog has a sky: drawn last, over the pixels nothing else covered, then its sun and clouds.
    if (look.fromScene && !camera.orthographic && !camera.clearDepthOnly && look.hasFog()) {
        drawSky(look, eye, viewProj, stats);
        drawSkySprites(look, eye, viewProj, stats);
    }
}

SceneRenderer::Look SceneRenderer::lookFor(const Scene& scene, const Camera& camera, vec3 eye) {
    Look look;
    look.sky = camera.clearColor;
    if (const SceneLook* l = SceneLook::nearest(scene, eye)) {
        look.fromScene = true;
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
        look.sunSize = l->sunSize;
        look.cloudCount = l->cloudCount;
        look.cloudColor = l->cloudColor;
        look.cloudSeed = l->cloudSeed;
    }
    return look;
}

void SceneRenderer::clearView(const Camera& camera, const Look& look) {
    glDepthMask(GL_TRUE);
    if (camera.clearDepthOnly) return;
    glClearColor(look.sky.r, look.sky.g, look.sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Whether a sphere reaches inside all six planes of a view.
static bool sphereInView(const glm::vec4 planes[6], vec3 centre, float radius) {
    for (int p = 0; p < 6; ++p)
        if (glm::dot(glm::vec3(planes[p]), centre) + planes[p].w < -radius) return false;
    return true;
}

void SceneRenderer::cull(const Camera& camera, const glm::vec4 planes[6], vec3 eye, const Look& look) {
    visible_.clear();
    // Beyond the end of the fog a mesh is all fog colour: not drawn at all.
    const bool fogCulls = look.hasFog();
    for (const Item& item : items_) {
        if (!camera.draws(*item.layer)) continue;
        const float distance = glm::distance(item.centre, eye);
        if (fogCulls && distance - item.radius > look.fogEnd) continue;
        if (!sphereInView(planes, item.centre, item.radius)) continue;
        // What fills much of the view (the ground: its bounds reach within half their size of the
        // eye) goes after the rest, which then hides its pixels from shading instead of being
        // drawn over it.
        visible_.push_back(Visible{&item, distance < 2 * item.radius, distance});
    }
    // By shape for instancing, nearest first within each, so hidden pixels fail the depth test
    // before they are shaded.
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        if (a.large != b.large) return b.large;
        if (a.item->shape != b.item->shape) return a.item->shape < b.item->shape;
        return a.distance < b.distance;
    });
}

void SceneRenderer::uploadInstances(const Camera& camera, const glm::vec4 planes[6], vec3 eye, const Look& look) {
    batch_.resize(visible_.size());
    for (size_t i = 0; i < visible_.size(); ++i) batch_[i] = visible_[i].item->instance;
    // The contact shadows in view follow in the same buffer; a map seen from above has none.
    static const std::string kDefaultLayer;  // terrains and shadows are on it
    shadowsFirst_ = batch_.size();
    if (!camera.orthographic && camera.draws(kDefaultLayer))
        for (const Item& item : shadows_) {
            if (look.hasFog() && glm::distance(item.centre, eye) - item.radius > look.fogEnd) continue;
            if (sphereInView(planes, item.centre, item.radius)) batch_.push_back(item.instance);
        }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = batch_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // A fresh store each time, so the driver never waits for the previous camera's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch_.data());
}

void SceneRenderer::setUniforms(const glm::mat4& viewProj, vec3 eye, const Look& look) {
    const MeshProgram& mp = spots_.empty() ? plain_ : spotLit_;
    mp.program.use();
    glVertexAttrib4f(7, 1, 1, 1, 1);  // the primitives' vertex colour (their arrays leave it unset)
    glUniformMatrix4fv(mp.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(mp.eye, eye.x, eye.y, eye.z);
    const vec3 toSun = look.towardsSun();
    glUniform3f(mp.sunDir, toSun.x, toSun.y, toSun.z);
    glUniform3f(mp.sun, look.sun.r, look.sun.g, look.sun.b);
    glUniform3f(mp.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
    glUniform3f(mp.fogColor, look.fog.r, look.fog.g, look.fog.b);
    const glm::vec3 fogUniform = look.fogUniform();
    glUniform3fv(mp.fog, 1, &fogUniform[0]);
    if (!spots_.empty()) {
        glm::vec3 position[kMaxSpots], direction[kMaxSpots], color[kMaxSpots], cone[kMaxSpots];
        for (size_t i = 0; i < spots_.size(); ++i) {
            position[i] = spots_[i].position;
            direction[i] = spots_[i].direction;
            color[i] = spots_[i].color;
            cone[i] = spots_[i].cone;
        }
        const auto n = static_cast<GLsizei>(spots_.size());
        glUniform1i(mp.spotCount, n);
        glUniform3fv(mp.spotPosition, n, &position[0][0]);
        glUniform3fv(mp.spotDirection, n, &direction[0][0]);
        glUniform3fv(mp.spotColor, n, &color[0][0]);
        glUniform3fv(mp.spotCone, n, &cone[0][0]);
    }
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
        pointAtInstances(first);
        glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
        ++stats.drawCalls;
        stats.instances += count;
        stats.triangles += count * shape.indexCount / 3;
        first = end;
    }
}

void SceneRenderer::drawShadows(const glm::mat4& viewProj, vec3 eye, const Look& look, RenderStats& stats) {
    // The shadows darken what is under them: blended, over the ground's depth (pulled a few
    // depth steps nearer so that the ground never shows through), leaving the depth as it was.
    const size_t count = batch_.size() - shadowsFirst_;
    if (count == 0) return;
    const Shape& disc = shapes_[static_cast<size_t>(shadowShape_)];
    const glm::vec3 fogUniform = look.fogUniform();
    shadow_.use();
    glUniformMatrix4fv(uShadowViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(uShadowEye_, eye.x, eye.y, eye.z);
    glUniform3fv(uShadowFog_, 1, &fogUniform[0]);
    glBindVertexArray(disc.vao);
    pointAtInstances(shadowsFirst_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glDrawElementsInstanced(GL_TRIANGLES, disc.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
    stats.instances += static_cast<int>(count);
    stats.triangles += static_cast<int>(count) * disc.indexCount / 3;
}

void SceneRenderer::pointAtInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, color)));
}

void SceneRenderer::drawSkySprites(const Look& look, vec3 eye, const glm::mat4& viewProj, RenderStats& stats) {
    sprites_.clear();
    // A quad about a direction, its half-size in units at distance 1 along the direction.
    auto quad = [&](vec3 dir, float halfWidth, float halfHeight, glm::vec4 top, glm::vec4 bottom, glm::vec3 edge) {
        const vec3 right = glm::normalize(glm::cross(dir, vec3(0, 1, 0))) * halfWidth;
        const vec3 up = glm::normalize(glm::cross(right, dir)) * halfHeight;
        const SpriteVertex a{dir - right - up, {-1, -1}, bottom, edge}, b{dir + right - up, {1, -1}, bottom, edge};
        const SpriteVertex c{dir + right + up, {1, 1}, top, edge}, d{dir - right + up, {-1, 1}, top, edge};
        sprites_.insert(sprites_.end(), {a, b, c, a, c, d});
    };
    const vec3 toSun = look.towardsSun();
    if (look.sunSize > 0 && toSun.y > -0.05f && toSun.y < 0.999f) {
        // The disc in the sunlight's colour brought up to full brightness, white-hot in the middle.
        const float peak = std::max({look.sun.r, look.sun.g, look.sun.b, 0.01f});
        const glm::vec3 tint = glm::mix(glm::vec3(look.sun.r, look.sun.g, look.sun.b) / peak, glm::vec3(1), 0.6f);
        const float half = std::tan(glm::radians(std::min(look.sunSize, 10.0f))) * kSunGlow;
        quad(toSun, half, half, glm::vec4(tint, 1), glm::vec4(tint, 1), {0.92f / kSunGlow, 1.08f / kSunGlow, 0.55f});
    }
    SkyRandom random{static_cast<uint32_t>(look.cloudSeed) * 2654435761u + 12345u};
    const glm::vec4 top(look.cloudColor.r, look.cloudColor.g, look.cloudColor.b, look.cloudColor.a);
    const glm::vec4 under(glm::vec3(top) * 0.8f + glm::vec3(look.fog.r, look.fog.g, look.fog.b) * 0.12f, top.a);
    for (int k = 0; k < std::min(look.cloudCount, 24); ++k) {
        // Spread round the horizon, a little above it; a row of overlapping puffs, biggest mid-way.
        const float azimuth = 6.2831853f * (static_cast<float>(k) + random.range(0.1f, 0.9f)) / static_cast<float>(look.cloudCount);
        const float elevation = glm::radians(random.range(7.0f, 20.0f));
        const vec3 across(std::cos(azimuth + 1.5707963f), 0, std::sin(azimuth + 1.5707963f));
        const float width = random.range(0.16f, 0.3f) * std::cos(elevation);
        const int puffs = 4 + static_cast<int>(random.next() * 3);
        for (int p = 0; p < puffs; ++p) {
            const float t = (static_cast<float>(p) + 0.5f) / static_cast<float>(puffs) * 2 - 1;  // -1..1 along the cloud
            const float size = width * (0.42f - 0.2f * t * t) * random.range(0.8f, 1.15f);
            const float rise = std::tan(elevation) + size * (0.35f - 0.3f * t * t) + random.range(-0.01f, 0.01f);
            const vec3 dir = glm::normalize(vec3(std::cos(azimuth), 0, std::sin(azimuth)) + across * (t * width) + vec3(0, rise, 0));
            // Low puffs fade into the haze over the horizon.
            const float haze = std::clamp((dir.y - 0.04f) / 0.12f, 0.0f, 1.0f);
            quad(dir, size * 1.25f, size, glm::vec4(glm::vec3(top), top.a * haze), glm::vec4(glm::vec3(under), top.a * haze),
                 {0.3f, 1.0f, 0.0f});
        }
    }
    if (sprites_.empty()) return;
    sprite_.use();
    glUniformMatrix4fv(uSpriteViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(uSpriteEye_, eye.x, eye.y, eye.z);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites_.size() * sizeof(SpriteVertex)), sprites_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprites_.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(sprites_.size() / 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawSky(const Look& look, vec3 eye, const glm::mat4& viewProj, RenderStats& stats) {
    sky_.use();
    const glm::mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(uSkyInverseViewProj_, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(uSkyEye_, eye.x, eye.y, eye.z);
    glUniform3f(uSkyColor_, look.sky.r, look.sky.g, look.sky.b);
    glUniform3f(uSkyHorizon_, look.fog.r, look.fog.g, look.fog.b);
    const vec3 toSun = look.towardsSun();
    glUniform3f(uSkySunDir_, toSun.x, toSun.y, toSun.z);
    glUniform3f(uSkySun_, look.sun.r, look.sun.g, look.sun.b);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6 * kSkyCells * kSkyCells);
    ++stats.drawCalls;
    stats.triangles += 2 * kSkyCells * kSkyCells;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

SceneRenderer::GpuMesh& SceneRenderer::upload(const std::shared_ptr<const LodMesh>& mesh) {
    auto [it, fresh] = gpuMeshes_.try_emplace(mesh.get());
    GpuMesh& g = it->second;
    if (!fresh) return g;
    g.mesh = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertices);
    glGenBuffers(1, &g.indices);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(LodMesh::Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LodMesh::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LodMesh::Vertex), reinterpret_cast<const void*>(offsetof(LodMesh::Vertex, nx)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LodMesh::Vertex), reinterpret_cast<const void*>(offsetof(LodMesh::Vertex, r)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    mesh->releaseArrays();
    return g;
}

void SceneRenderer::drawGrounds(const glm::vec4 planes[6], vec3 eye, float fogEnd, bool fromAbove, RenderStats& stats) {
    // Where a chunk is from the eye, and whether it is in the view.
    auto inView = [&](const LodMesh::Chunk& chunk, const glm::mat4& model, float& distance) {
        const vec3 centre = vec3(model * glm::vec4(chunk.centre, 1.0f));
        // A map seen from above shows the ground at one scale: its detail goes by distance across
        // (the camera's height would make it all far).
        const vec3 to = centre - eye;
        distance = std::max(0.0f, (fromAbove ? glm::length(vec2(to.x, to.z)) : glm::length(to)) - chunk.radius);
        // Past the fog's end only high ground still shows, and nothing past the far haze.
        const float top = model[3].y + chunk.top;
        if (fogEnd > 0 && (distance > kFarHaze * fogEnd || (distance > fogEnd && top < eye.y + kHazeRise))) return false;
        for (int p = 0; p < 6; ++p)
            if (glm::dot(glm::vec3(planes[p]), centre) + planes[p].w < -chunk.radius) return false;
        return true;
    };
    for (Ground& ground : grounds_) {
        if (!ground.mesh) {
            // Built and uploaded once a chunk is in a view; until then it holds no memory.
            const std::vector<LodMesh::Chunk>& bounds = *ground.source->chunkBounds();
            float distance = 0;
            if (std::none_of(bounds.begin(), bounds.end(),
                             [&](const LodMesh::Chunk& c) { return inView(c, ground.model, distance); }))
                continue;
            ground.mesh = ground.source->lodMesh();
            if (!ground.mesh) continue;
            upload(ground.mesh).used = true;
            fetched_.insert(ground.source);
        }
        const GpuMesh& g = gpuMeshes_.at(ground.mesh.get());
        const LodMesh& mesh = *ground.mesh;
        glBindVertexArray(g.vao);
        // The model matrix is the same for every vertex: constant attributes in place of instances.
        for (GLuint column = 0; column < 4; ++column) glVertexAttrib4fv(2 + column, &ground.model[column][0]);
        // The chunks in view, nearest first (so that near hills hide far ones before they are
        // shaded); consecutive ones that follow each other in the mesh at one level are one call.
        chunkOrder_.clear();
        for (size_t k = 0; k < mesh.chunks.size(); ++k) {
            float distance = 0;
            const bool inside = inView(mesh.chunks[k], ground.model, distance);
            // A map is small on screen: one level coarser than the same distance in the world view.
            const int level = std::min(mesh.levelAt(distance) + (fromAbove ? 1 : 0), static_cast<int>(mesh.ranges.size()) - 1);
            if (inside) chunkOrder_.push_back({distance, mesh.ranges[static_cast<size_t>(level)][k]});
        }
        std::sort(chunkOrder_.begin(), chunkOrder_.end(),
                  [](const ChunkDraw& a, const ChunkDraw& b) { return a.distance < b.distance; });
        LodMesh::Range run;
        auto flush = [&] {
            if (!run.count) return;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(run.first) * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(run.count / 3);
            run = {};
        };
        for (const ChunkDraw& c : chunkOrder_) {
            if (run.count && run.first + run.count == c.range.first) {
                run.count += c.range.count;
            } else {
                flush();
                run = c.range;
            }
        }
        flush();
    }
}

}  // namespace hunt
