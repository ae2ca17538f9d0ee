#pragma once
#include <string>

namespace hunt {

// One linked GLSL ES 3.00 program. Needs a current OpenGL ES 3.0 context for its whole life.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the two stages (sources without the #version line, which is added).
    // False with the compiler's log, naming the program, on failure.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error);
    // The program object (0 before a successful build).
    unsigned id() const { return program_; }
    // The location of a uniform, -1 when the program has none of that name.
    int uniform(const char* name) const;
    void use() const;

private:
    unsigned program_ = 0;
};

}  // namespace hunt
