#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The kind of one active uniform, as the linker reports it.
enum class UniformType : uint8_t { Float, Vec2, Vec3, Vec4, Int, Mat4, Sampler2D, Other };

struct UniformInfo {
    std::string name; ///< without a trailing "[0]" for arrays
    UniformType type = UniformType::Other;
    int location = -1;
    int arraySize = 1;
    int textureUnit = -1;    ///< for samplers, the unit the program reads
    int propertyId = -1;     ///< the interned name, for material and global look-ups
    int texelSizeIndex = -1; ///< for samplers, the "<name>_TexelSize" uniform: (1/w, 1/h, w, h)
};

/// A linked GLSL ES 3.00 program with its active uniforms listed, so that materials can feed
/// them by name without asking GL. Compile and link failures throw Error with the driver's log.
class ShaderProgram {
public:
    /// `defines` are names to #define before the stage sources, for variants.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                  std::span<const std::string> defines = {});
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use() const;
    uint32_t Handle() const { return _handle; }
    const std::vector<UniformInfo>& Uniforms() const { return _uniforms; }
    const UniformInfo* Find(std::string_view name) const;

    /// Setters for the program in use; an absent uniform is ignored, as GL does.
    void Set(const UniformInfo& u, float v) const;
    void Set(const UniformInfo& u, const glm::vec4& v) const;
    void Set(const UniformInfo& u, const glm::mat4& m) const;
    void Set(const UniformInfo& u, int v) const;
    void Set(const UniformInfo& u, std::span<const glm::mat4> matrices) const;
    void Set(const UniformInfo& u, std::span<const glm::vec4> vectors) const;

    /// The common source that every vertex and fragment stage starts with.
    static std::string_view VertexPrelude();
    static std::string_view FragmentPrelude();

private:
    std::string _name;
    uint32_t _handle = 0;
    std::vector<UniformInfo> _uniforms;
};

} // namespace Engine
