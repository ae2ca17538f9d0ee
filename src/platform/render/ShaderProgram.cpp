/*
 * Turns a vertex and a fragment source into one linked GL program, with an error text that tells
 * which stage or the link step failed. build() works on local objects and replaces the held
 * program once linking has succeeded, so a failed rebuild leaves the earlier program in use.
 */
#include "platform/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <vector>

namespace hunt {

namespace {

GLuint compile(GLenum stage, const char* body, const std::string& name, std::string& error) {
    // GLSL ES wants the version directive first, and fragment shaders have no default float
    // precision, so this prefix goes ahead of both stages.
    const char* sources[] = {"#version 300 es\nprecision highp float;\n", body};
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 2, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero. At least one zeroed byte is kept, so an
    // empty log still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion and frees it once the program goes, so this is
    // right whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = name + " program: " + log;
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void ShaderProgram::use() const { glUseProgram(program_); }

}  // namespace hunt
