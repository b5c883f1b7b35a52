#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color32.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ShaderProgram;
class Texture;

/// A shader with values for its named properties ("_MainTex", "_Color", "_RampSoftness"...).
/// Property names are the uniform names of the shader's passes.
class Material : public Cloneable<Material, Object> {
public:
    explicit Material(Ref<Shader> shader);
    /// Looks the shader up by name; throws InvalidArgumentError for an unknown one.
    explicit Material(std::string_view shaderName);
    Material(const Material& other) = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Ref<Shader>& GetShader() const { return _shader; }
    void SetShader(Ref<Shader> shader);

    /// The material's own queue, or the shader's when none is set (-1).
    int RenderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->DefaultRenderQueue(); }
    void SetRenderQueue(int queue) {
        _renderQueue = queue;
        ++_revision;
    }

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, value.ToVec4()); }
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetMatrix(std::string_view name, const glm::mat4& value);
    void SetTexture(std::string_view name, Ref<Texture> texture);
    void SetVectorArray(std::string_view name, std::vector<glm::vec4> values);

    bool HasProperty(std::string_view name) const;
    /// The material's value, else the shader's default; zero when neither exists.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const {
        glm::vec4 v = GetVector(name);
        return {v.x, v.y, v.z, v.w};
    }
    glm::vec4 GetVector(std::string_view name) const;
    Ref<Texture> GetTexture(std::string_view name) const;

    /// "_MainTex" and "_Color", which sprites, images and blits use.
    Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Ref<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }

    /// Keywords become #defines of the programs, for shader features a material switches on.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    int PassCount() const { return _shader->PassCount(); }
    /// Replaces the stencil of every pass while set; masks use it.
    void SetStencilOverride(std::optional<StencilState> stencil) {
        _stencil = stencil;
        ++_revision;
    }
    const std::optional<StencilState>& StencilOverride() const { return _stencil; }

    /// Binds the pass's program and state and feeds every uniform from the material, then
    /// from the globals, then from the shader's defaults. Null without a device.
    const ShaderProgram* SetPass(int pass, uint32_t variant = VariantNone);
    /// The same, with a stencil that wins over the pass's and the override's.
    const ShaderProgram* SetPass(int pass, uint32_t variant, const StencilState* stencil);

    /// Appends to `out` everything a pass draws from beyond the geometry: its program, its
    /// stencil, and the value of each uniform the program reads, from the material, the globals
    /// or the shader's defaults, with each picture's version; `mainTexture`, when given, stands
    /// for the material's "_MainTex" (as a draw list's geometry gives it). Two draws of the same
    /// geometry whose inputs are the same paint the same pixels. False when the pass samples a
    /// render target, whose pixels change with no new version, and without a device.
    bool PassInputs(int pass, const StencilState* stencil, const Ref<Texture>& mainTexture,
                    std::vector<uint8_t>& out);

    /// True when two materials would draw the same way; batching merges their objects.
    bool DrawsLike(const Material& other) const;
    /// The same, but for the properties named in `apart`, whose values may differ.
    bool DrawsLikeApart(const Material& other, std::span<const PropertyId> apart) const;
    /// Grows with every change; what is made from a material compares it to know when to remake.
    uint64_t Revision() const { return _revision; }

    std::string ToString() const override { return _name.empty() ? _shader->Name() : _name; }

private:
    /// The program a pass draws with and its state, as `SetPass` binds them.
    const ShaderProgram& ProgramFor(int pass, uint32_t variant, const StencilState* stencil,
                                    RenderState& state);
    const PropertyValue* FindOwn(PropertyId id) const;
    /// The value a draw uses: the material's own, else the global one, else the shader's default.
    const PropertyValue* Resolve(PropertyId id) const;
    /// The picture a sampler reads for a property's value (`Resolve`): the shader's default
    /// texture while none is set.
    Ref<Texture> Sampled(PropertyId id, const PropertyValue* value) const;
    /// Whether a texture property samples the plain white picture (set so, or by default).
    bool ShowsWhite(PropertyId texture) const;
    void Set(PropertyId id, PropertyValue value);

    std::string _name;
    Ref<Shader> _shader;
    int _renderQueue = -1;
    std::vector<std::pair<PropertyId, PropertyValue>> _properties;
    std::vector<std::string> _keywords;
    std::optional<StencilState> _stencil;
    uint64_t _revision = 0;
};

} // namespace Engine
