/*
 * Keeps ground heights in one row-major array and answers height, normal and slope queries on it.
 * load fills a temporary field from an image and moves it into the caller's field at the very end,
 * so a failed load leaves that one as it was. heightAt and slopeAt both go through locate, which
 * turns a position into a cell and a fraction within it, and then choose the triangle by whether
 * fx + fz is at most 1.
 */
#include "platform/terrain/Heightfield.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace hunt {

// Counts below 2 are raised to 2, because cellX and cellZ divide by the count less one.
Heightfield::Heightfield(int columns, int rows, float sizeX, float sizeZ)
    : columns_(std::max(columns, 2)), rows_(std::max(rows, 2)), sizeX_(sizeX), sizeZ_(sizeZ),
      heights_(static_cast<size_t>(columns_) * rows_, 0.0f) {}

bool Heightfield::load(const std::string& path, float sizeX, float sizeZ, float minHeight, float maxHeight,
                       Heightfield& out, std::string& error) {
    // Written as !(size > 0) so that a NaN size is refused too.
    if (!(sizeX > 0) || !(sizeZ > 0)) {
        error = path + ": the terrain's size must be above 0 on both axes";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_us* data = stbi_load_16(path.c_str(), &w, &h, &channels, 1);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = path + ": cannot read the heightmap (" + (why ? why : "unknown reason") + ")";
        return false;
    }
    if (w < 2 || h < 2) {
        stbi_image_free(data);
        error = path + ": a heightmap needs at least 2 x 2 samples, got " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    Heightfield field(w, h, sizeX, sizeZ);
    const float scale = (maxHeight - minHeight) / 65535.0f;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) field.setSample(i, j, minHeight + scale * data[static_cast<size_t>(j) * w + i]);
    stbi_image_free(data);
    out = std::move(field);
    return true;
}

glm::vec3 Heightfield::point(int i, int j) const {
    return {-0.5f * sizeX_ + cellX() * static_cast<float>(i), sample(i, j), -0.5f * sizeZ_ + cellZ() * static_cast<float>(j)};
}

void Heightfield::locate(float x, float z, int& i, int& j, float& fx, float& fz) const {
    const float gx = std::clamp((x + 0.5f * sizeX_) / cellX(), 0.0f, static_cast<float>(columns_ - 1));
    const float gz = std::clamp((z + 0.5f * sizeZ_) / cellZ(), 0.0f, static_cast<float>(rows_ - 1));
    // On the far edge the index stops one cell short, so that i + 1 stays in the grid: with 5
    // columns, gx = 4 gives i = 3 and fx = 1.
    i = std::min(static_cast<int>(gx), columns_ - 2), j = std::min(static_cast<int>(gz), rows_ - 2);
    fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
}

float Heightfield::heightAt(float x, float z) const {
    if (heights_.empty()) return 0;
    int i, j;
    float fx, fz;
    locate(x, z, i, j, fx, fz);
    const float a = sample(i, j), b = sample(i + 1, j), c = sample(i, j + 1), d = sample(i + 1, j + 1);
    if (fx + fz <= 1) return a + (b - a) * fx + (c - a) * fz;
    // The second triangle is measured back from corner d. On the diagonal both formulas agree: fx
    // = 0.25, fz = 0.75 gives 0.25b + 0.75c either way, so the ground has no step there.
    return d + (c - d) * (1 - fx) + (b - d) * (1 - fz);
}

glm::vec3 Heightfield::normal(int i, int j) const {
    // At a border the missing neighbour is replaced by the sample itself, and the divisors below
    // count the cells really spanned: 1 there, 2 inside.
    const int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, columns_ - 1);
    const int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, rows_ - 1);
    const float dx = (sample(i1, j) - sample(i0, j)) / (cellX() * static_cast<float>(i1 - i0));
    const float dz = (sample(i, j1) - sample(i, j0)) / (cellZ() * static_cast<float>(j1 - j0));
    return glm::normalize(glm::vec3(-dx, 1, -dz));
}

float Heightfield::slopeAt(float x, float z) const {
    if (heights_.empty()) return 0;
    int i, j;
    float fx, fz;
    locate(x, z, i, j, fx, fz);
    float sx, sz;  // rise per unit along X and Z on the triangle
    if (fx + fz <= 1) {
        sx = (sample(i + 1, j) - sample(i, j)) / cellX();
        sz = (sample(i, j + 1) - sample(i, j)) / cellZ();
    } else {
        sx = (sample(i + 1, j + 1) - sample(i, j + 1)) / cellX();
        sz = (sample(i + 1, j + 1) - sample(i + 1, j)) / cellZ();
    }
    return glm::degrees(std::atan(std::sqrt(sx * sx + sz * sz)));
}

}  // namespace hunt
