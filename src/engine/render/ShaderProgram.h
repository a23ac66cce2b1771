#pragma once
// A linked GLSL program written for "#version 300 es". On a desktop GL 3.3
// context the version line is swapped for "#version 330 core"; nothing else changes.

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log when the sources do not build.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource, bool gles);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    unsigned Id() const { return program_; }
    // -1 when the program has no such active uniform.
    int Location(const std::string& uniform);

    void Set(const std::string& uniform, int v);
    void Set(const std::string& uniform, float v);
    void Set(const std::string& uniform, const glm::vec2& v);
    void Set(const std::string& uniform, const glm::vec4& v);
    void Set(const std::string& uniform, const glm::mat4& v);
    // The first `count` entries of a uniform array.
    void Set(const std::string& uniform, const glm::vec4* v, int count);
    // Binds the named uniform block to a buffer binding point (no-op if absent).
    void BindBlock(const char* block, unsigned bindingPoint);

private:
    std::string name_;
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
