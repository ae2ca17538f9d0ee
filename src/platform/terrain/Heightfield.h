#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace hunt {

// A grid of ground heights centred on the origin of its own frame, +X across, +Z along the rows.
// Sample (i, j) lies at x = -sizeX/2 + i·cellX, z = -sizeZ/2 + j·cellZ. Each cell is split into two
// triangles by the diagonal from (i+1, j) to (i, j+1); heightAt interpolates on exactly those
// triangles, so the drawn mesh, the collider and the navigation ground built from them agree.
class Heightfield {
public:
    Heightfield() = default;
    // columns x rows samples (each >= 2) over sizeX x sizeZ units, all at height 0.
    Heightfield(int columns, int rows, float sizeX, float sizeZ);

    // Reads a 16-bit (or 8-bit) greyscale PNG: the darkest value is minHeight, the brightest maxHeight,
    // the first row lies at -sizeZ/2. False with a message naming the file when it cannot be used.
    static bool load(const std::string& path, float sizeX, float sizeZ, float minHeight, float maxHeight,
                     Heightfield& out, std::string& error);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float sizeX() const { return sizeX_; }
    float sizeZ() const { return sizeZ_; }
    float cellX() const { return sizeX_ / static_cast<float>(columns_ - 1); }
    float cellZ() const { return sizeZ_ / static_cast<float>(rows_ - 1); }
    bool empty() const { return heights_.empty(); }

    float sample(int i, int j) const { return heights_[static_cast<size_t>(j) * columns_ + i]; }
    void setSample(int i, int j, float h) { heights_[static_cast<size_t>(j) * columns_ + i] = h; }
    // The position of sample (i, j) in the field's frame.
    glm::vec3 point(int i, int j) const;

    // The ground height at (x, z) in the field's frame, on the grid's triangles; outside the grid the
    // nearest edge's height.
    float heightAt(float x, float z) const;
    // The unit upward normal of the smoothed ground at sample (i, j) (central differences).
    glm::vec3 normal(int i, int j) const;
    // The steepness of the ground at (x, z), degrees from level, of the triangle there.
    float slopeAt(float x, float z) const;

private:
    // The cell (i, j) holding (x, z), clamped to the grid, and where in it (fx, fz, each 0..1).
    void locate(float x, float z, int& i, int& j, float& fx, float& fz) const;

    int columns_ = 0, rows_ = 0;
    float sizeX_ = 0, sizeZ_ = 0;
    std::vector<float> heights_;
};

}  // namespace hunt
