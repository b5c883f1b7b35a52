/*
 * Builds a GLSL program in three steps: each stage is assembled as text (version, defines,
 * prelude, body) and compiled, the two are linked, and the active uniforms are listed once with
 * their location, type and interned name. Drawing code then walks that list and passes its entries
 * to the Set overloads, which write through the stored location without asking GL for names. Those
 * overloads reach whichever program GL has current, so Use must come first. With no graphics
 * device the constructor stops early, the handle stays 0, and Use and the destructor do nothing.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

// The helper functions exist in both branches of each #ifdef, so a vertex body calls
// WfObjectToWorld or WfSkinMatrix without knowing its variant. A mat4 attribute takes four
// locations, so the instance matrix fills 7 to 10 and the instance colour has to sit at 11.
constexpr std::string_view VertexPreludeText = R"(
precision highp float;
precision highp int;
layout(location = 0) in vec3 wf_Position;
layout(location = 1) in vec3 wf_Normal;
layout(location = 2) in vec4 wf_Color;
layout(location = 3) in vec2 wf_TexCoord0;
layout(location = 4) in vec2 wf_TexCoord1;
layout(location = 5) in vec4 wf_Joints;
layout(location = 6) in vec4 wf_Weights;
#ifdef WF_INSTANCED
layout(location = 7) in mat4 wf_InstanceMatrix;
layout(location = 11) in vec4 wf_InstanceColor;
mat4 WfObjectToWorld() { return wf_InstanceMatrix; }
vec4 WfInstanceColor() { return wf_InstanceColor; }
#else
uniform mat4 wf_ObjectToWorld;
mat4 WfObjectToWorld() { return wf_ObjectToWorld; }
vec4 WfInstanceColor() { return vec4(1.0); }
#endif
uniform mat4 wf_MatrixV;
uniform mat4 wf_MatrixP;
uniform mat4 wf_MatrixVP;
uniform vec3 wf_CameraPosition;
uniform vec4 wf_Time;
#ifdef WF_SKINNED
uniform mat4 wf_JointMatrices[WF_MAX_JOINTS];
mat4 WfSkinMatrix() {
    return wf_JointMatrices[int(wf_Joints.x)] * wf_Weights.x + wf_JointMatrices[int(wf_Joints.y)] * wf_Weights.y +
           wf_JointMatrices[int(wf_Joints.z)] * wf_Weights.z + wf_JointMatrices[int(wf_Joints.w)] * wf_Weights.w;
}
#else
mat4 WfSkinMatrix() { return mat4(1.0); }
#endif
/// Object space to world space, skinned when the variant is.
vec4 WfWorldPosition() { return WfObjectToWorld() * (WfSkinMatrix() * vec4(wf_Position, 1.0)); }
vec3 WfWorldNormal() {
    mat3 m = mat3(WfObjectToWorld()) * mat3(WfSkinMatrix());
    return normalize(m * wf_Normal);
}
)";

// WfAmbient blends by the height of the normal: n.y of 1 gives the sky colour, 0 the equator, -1
// the ground, and -0.25 three quarters equator with one quarter ground. It expects a normalised n,
// since mix runs past its end colours beyond 1.
constexpr std::string_view FragmentPreludeText = R"(
precision highp float;
precision highp int;
out vec4 wf_FragColor;
uniform vec3 wf_CameraPosition;
uniform vec4 wf_Time;
uniform vec3 wf_LightDirection;
uniform vec4 wf_LightColor;
uniform vec4 wf_AmbientSky;
uniform vec4 wf_AmbientEquator;
uniform vec4 wf_AmbientGround;
uniform vec4 wf_PointLightPositions[4];
uniform vec4 wf_PointLightColors[4];
/// Ambient light from the sky above, the horizon and the ground below.
vec3 WfAmbient(vec3 n) {
    float up = n.y;
    return up >= 0.0 ? mix(wf_AmbientEquator.rgb, wf_AmbientSky.rgb, up)
                     : mix(wf_AmbientEquator.rgb, wf_AmbientGround.rgb, -up);
}
)";

std::string Assemble(std::string_view prelude, std::string_view body, std::span<const std::string> defines) {
    std::string source = "#version 300 es\n";
    source += "#define WF_MAX_JOINTS " + std::to_string(SkinnedMeshRenderer::MaxJoints) + "\n";
    // Each entry is pasted as it stands after "#define ", so it may be a bare name or a name
    // followed by a value.
    for (const auto& d : defines)
        source += "#define " + d + "\n";
    source += prelude;
    source += "#line 1\n";
    source += body;
    return source;
}

// Returns a shader object that the caller must delete. On failure it reads the log first, deletes
// the object itself and throws, so nothing is left behind.
GLuint Compile(GLenum type, const std::string& source, std::string_view name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw Error(Format("Shader {0}: the {1} stage does not compile: {2}", name,
                           type == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

// Bools count as Int because glUniform1i sets both. Types without a case, such as mat3 or cube
// samplers, become Other; they are still listed, but the vector and matrix setters pass over them.
UniformType TypeOf(GLenum type) {
    switch (type) {
    case GL_FLOAT: return UniformType::Float;
    case GL_FLOAT_VEC2: return UniformType::Vec2;
    case GL_FLOAT_VEC3: return UniformType::Vec3;
    case GL_FLOAT_VEC4: return UniformType::Vec4;
    case GL_INT:
    case GL_BOOL: return UniformType::Int;
    case GL_FLOAT_MAT4: return UniformType::Mat4;
    case GL_SAMPLER_2D: return UniformType::Sampler2D;
    default: return UniformType::Other;
    }
}

} // namespace

std::string_view ShaderProgram::VertexPrelude() { return VertexPreludeText; }
std::string_view ShaderProgram::FragmentPrelude() { return FragmentPreludeText; }

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource, std::span<const std::string> defines)
    : _name(name) {
    if (!GraphicsDevice::IsAvailable())
        return;
    GLuint vs = Compile(GL_VERTEX_SHADER, Assemble(VertexPreludeText, vertexSource, defines), name);
    GLuint fs = 0;
    // The destructor does not run for an object whose constructor throws, so a vertex shader that
    // is already compiled has to be deleted here when the fragment stage fails.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, Assemble(FragmentPreludeText, fragmentSource, defines), name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    _handle = glCreateProgram();
    glAttachShader(_handle, vs);
    glAttachShader(_handle, fs);
    glLinkProgram(_handle);
    GraphicsDevice::CountProgramLinked();
    // Deleting an attached shader only marks it; GL frees it once the program is deleted, so the
    // program alone owns both stages from here on.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_handle, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(_handle, sizeof log, nullptr, log);
        glDeleteProgram(_handle);
        _handle = 0;
        throw Error(Format("Shader {0} does not link: {1}", name, log));
    }
    GLint count = 0;
    glGetProgramiv(_handle, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the current program, so this one must be bound before the loop below
    // gives its samplers their units. NoteProgram follows each glUseProgram here and in Use, which
    // keeps the device's record in step with GL.
    glUseProgram(_handle);
    GraphicsDevice::NoteProgram(_handle, _name);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_handle, GLuint(i), sizeof buffer, &length, &size, &type, buffer);
        UniformInfo info;
        info.name.assign(buffer, size_t(length));
        // GL reports an array by its first element: "wf_JointMatrices[0]" is stored and interned
        // as "wf_JointMatrices", the name that callers look up.
        if (info.name.ends_with("[0]"))
            info.name.resize(info.name.size() - 3);
        info.type = TypeOf(type);
        info.propertyId = PropertyToId(info.name);
        info.arraySize = size;
        info.location = glGetUniformLocation(_handle, buffer);
        if (info.location < 0)
            continue; // a member of a uniform block
        if (info.type == UniformType::Sampler2D) {
            // Samplers take units 0, 1, 2 and so on in the order GL lists them, and keep them for
            // the life of the program. Texture::UploadUnit is the first unit they may not have, so
            // no sampler reads from it.
            if (unit >= Texture::UploadUnit) {
                glDeleteProgram(_handle);
                _handle = 0;
                throw Error(
                    Format("Shader {0} samples more than {1} textures", name, int(Texture::UploadUnit)));
            }
            info.textureUnit = unit++;
            glUniform1i(info.location, info.textureUnit);
        }
        _uniforms.push_back(std::move(info));
    }
    // This needs the finished list, as GL may report "_MainTex_TexelSize" before or after
    // "_MainTex". An index is stored, and it stays -1 when the shader has no such uniform.
    for (auto& u : _uniforms)
        if (u.type == UniformType::Sampler2D)
            for (size_t i = 0; i < _uniforms.size(); ++i)
                if (_uniforms[i].name == u.name + "_TexelSize")
                    u.texelSizeIndex = int(i);
}

ShaderProgram::~ShaderProgram() {
    if (_handle && GraphicsDevice::IsAvailable()) {
        glDeleteProgram(_handle);
        GraphicsDevice::ForgetProgram(_handle);
    }
}

void ShaderProgram::Use() const {
    if (!_handle)
        return;
    glUseProgram(_handle);
    GraphicsDevice::NoteProgram(_handle, _name);
}

// Compares against the names without "[0]". The pointer stays good as long as the program lives,
// because the list does not change after construction.
const UniformInfo* ShaderProgram::Find(std::string_view name) const {
    for (const auto& u : _uniforms)
        if (u.name == name)
            return &u;
    return nullptr;
}

// The caller must pass a float uniform; u.type is not looked at here.
void ShaderProgram::Set(const UniformInfo& u, float v) const { glUniform1f(u.location, v); }

// Narrows the vector to what the uniform holds: a Vec3 takes x, y and z, and an Int takes x cut
// towards zero, so 2.9 becomes 2. Samplers fall to the default case, which leaves their texture
// unit alone.
void ShaderProgram::Set(const UniformInfo& u, const glm::vec4& v) const {
    switch (u.type) {
    case UniformType::Float: glUniform1f(u.location, v.x); break;
    case UniformType::Vec2: glUniform2f(u.location, v.x, v.y); break;
    case UniformType::Vec3: glUniform3f(u.location, v.x, v.y, v.z); break;
    case UniformType::Vec4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
    case UniformType::Int: glUniform1i(u.location, int(v.x)); break;
    default: break;
    }
}

// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void ShaderProgram::Set(const UniformInfo& u, const glm::mat4& m) const {
    if (u.type == UniformType::Mat4)
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
}

// On a sampler this would change the unit it reads, away from the one held in textureUnit.
void ShaderProgram::Set(const UniformInfo& u, int v) const { glUniform1i(u.location, v); }

// The count is capped at the active array size, so 40 matrices for an array of 32 upload the first
// 32. A shorter span leaves the remaining elements at their earlier values, and an empty one
// returns before matrices[0] is touched.
void ShaderProgram::Set(const UniformInfo& u, std::span<const glm::mat4> matrices) const {
    if (u.type == UniformType::Mat4 && !matrices.empty())
        glUniformMatrix4fv(u.location, GLsizei(std::min<size_t>(matrices.size(), size_t(u.arraySize))),
                           GL_FALSE, glm::value_ptr(matrices[0]));
}

void ShaderProgram::Set(const UniformInfo& u, std::span<const glm::vec4> vectors) const {
    if (u.type == UniformType::Vec4 && !vectors.empty())
        glUniform4fv(u.location, GLsizei(std::min<size_t>(vectors.size(), size_t(u.arraySize))),
                     glm::value_ptr(vectors[0]));
}

} // namespace Engine
