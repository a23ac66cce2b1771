/*
 * Wraps one linked GL program: compiles both stages, links them with fixed attribute slots and
 * sets uniforms by name through a cache of locations. Build errors are thrown with the driver's
 * log, after the GL objects made so far are deleted. The Set overloads write to whichever program
 * is current, so Use must come before them, while BindBlock works on this program without it.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kEsVersion = "#version 300 es";

// Sources are written for ES; on desktop GL the version line is swapped for 330 core. Only a match
// at the very start counts, and other text passes unchanged.
std::string ForContext(const char* source, bool gles) {
    std::string s = source;
    if (!gles && s.rfind(kEsVersion, 0) == 0) s.replace(0, kEsVersion.size(), "#version 330 core");
    return s;
}

// The caller owns the returned shader and must delete it.
unsigned Compile(const std::string& name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        // The log has to be read before the shader is deleted; text beyond 2047 characters is cut
        // off.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vs, const char* fs, bool gles) : name_(name) {
    const unsigned v = Compile(name, GL_VERTEX_SHADER, ForContext(vs, gles));
    unsigned f = 0;
    // The vertex shader is a bare handle, so a failing fragment stage would leak it without this
    // catch.
    try {
        f = Compile(name, GL_FRAGMENT_SHADER, ForContext(fs, gles));
    } catch (...) {
        glDeleteShader(v);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    // Attribute slots shared by every program, so one vertex layout serves all.
    glBindAttribLocation(program_, 0, "a_Position");
    glBindAttribLocation(program_, 1, "a_Normal");
    glBindAttribLocation(program_, 2, "a_Uv");
    glBindAttribLocation(program_, 3, "a_Color");
    // Attribute slots take effect only at link time, so they are bound before this call.
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion and go away with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // The destructor does not run when the constructor throws, so the program is deleted here.
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const std::string& uniform) {
    auto it = locations_.find(uniform);
    // A missing uniform is cached as -1 too, so each name is asked of the driver once. Locations
    // stay valid because the program is never linked again.
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform.c_str())).first;
    return it->second;
}

void ShaderProgram::Set(const std::string& u, int v) {
    // A location of -1 means the program has no such active uniform, and the value is dropped;
    // callers can set parameters that a variant compiles out.
    if (const int l = Location(u); l >= 0) glUniform1i(l, v);
}
void ShaderProgram::Set(const std::string& u, float v) {
    if (const int l = Location(u); l >= 0) glUniform1f(l, v);
}
void ShaderProgram::Set(const std::string& u, const glm::vec2& v) {
    if (const int l = Location(u); l >= 0) glUniform2fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const std::string& u, const glm::vec4& v) {
    if (const int l = Location(u); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const std::string& u, const glm::mat4& v) {
    // GL_FALSE because glm already stores matrices by column, as GL expects.
    if (const int l = Location(u); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}

void ShaderProgram::Set(const std::string& u, const glm::vec4* v, int count) {
    // Reads count consecutive vectors from v; the count test comes first, so an empty array is
    // never dereferenced.
    if (const int l = Location(u); l >= 0 && count > 0) glUniform4fv(l, count, glm::value_ptr(v[0]));
}

void ShaderProgram::BindBlock(const char* block, unsigned bindingPoint) {
    const GLuint index = glGetUniformBlockIndex(program_, block);
    // Programs that do not use the block are left alone, so this can be called on all of them.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program_, index, bindingPoint);
}

}  // namespace engine
