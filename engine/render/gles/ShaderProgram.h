#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine {

// A linked GLSL ES 3.00 program made from vertex and fragment source.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error` when either stage fails.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }
    GLuint id() const { return program; }

private:
    GLuint program = 0;
};

} // namespace engine
