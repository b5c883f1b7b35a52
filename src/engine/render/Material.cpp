/*
 * Turns named property values into a bound shader program with its uniforms fed. Setters store
 * values by id and raise the revision; at draw time a value is looked up in the material, then
 * among the globals, then in the shader's defaults. `SetPass` and `PassInputs` share that lookup,
 * `ProgramFor` and `Sampled`, so the bytes that describe a pass follow what a draw would bind. A
 * change to how `SetPass` feeds uniforms therefore has to be mirrored in `PassInputs`, and in the
 * variant choice of `ProgramFor`.
 */
#include "engine/render/Material.h"

#include "engine/core/Errors.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace Engine {

namespace {

// White is the answer both for a property the shader does not declare (null `d`) and for a default
// name other than the two tested, so a sampler has a picture to read.
Ref<Texture> DefaultTexture(const ShaderPropertyDefault* d) {
    if (d && d->defaultTexture == "black")
        return Texture2D::Black();
    if (d && d->defaultTexture == "transparent")
        return Texture2D::Transparent();
    return Texture2D::White();
}

// Widens a float to a vector before it is set: 0.5 is fed as (0.5, 0, 0, 0). A value that holds a
// texture matches no branch and feeds nothing, since samplers are bound by `SetPass` itself.
void Feed(const ShaderProgram& program, const UniformInfo& u, const PropertyValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                program.Set(u, glm::vec4(v, 0, 0, 0));
            else if constexpr (std::is_same_v<T, glm::vec4>)
                program.Set(u, v);
            else if constexpr (std::is_same_v<T, glm::mat4>)
                program.Set(u, v);
            else if constexpr (std::is_same_v<T, std::vector<glm::vec4>>)
                program.Set(u, std::span<const glm::vec4>(v));
            else if constexpr (std::is_same_v<T, std::vector<glm::mat4>>)
                program.Set(u, std::span<const glm::mat4>(v));
        },
        value);
}

/// Whether a pixel of no cover drawn with this state leaves everything under it as it was (and one
/// of almost none the colour within a level): blended by its own alpha, with no depth written and
/// no stencil changed.
bool ClearChangesNothing(const RenderState& state) {
    const StencilState& stencil = state.stencil;
    // With a write mask of 0 the operations cannot alter the buffer, so they do not count.
    // Enabled, with a nonzero mask and `pass` other than Keep, is enough to make this true.
    bool stencilChanges = stencil.enabled && stencil.writeMask != 0 &&
                          (stencil.pass != StencilOp::Keep || stencil.fail != StencilOp::Keep ||
                           stencil.depthFail != StencilOp::Keep);
    return state.blend == BlendMode::Alpha && !state.depthWrite && !stencilChanges;
}

} // namespace

// Other methods dereference `_shader` without a test, so a null one is refused here and in
// `SetShader`.
Material::Material(Ref<Shader> shader) : _shader(std::move(shader)) {
    if (!_shader)
        throw InvalidArgumentError("A material needs a shader");
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

// The check comes before the move, so a refused call leaves the material as it was. Property
// values and keywords stay, held by id and by name, and apply to the new shader where it uses
// them.
void Material::SetShader(Ref<Shader> shader) {
    if (!shader)
        throw InvalidArgumentError("A material needs a shader");
    _shader = std::move(shader);
    ++_revision;
}

// The pointer leads into `_properties`: a later `Set` that appends may move the storage and leave
// it dangling, so use it before changing the material.
const PropertyValue* Material::FindOwn(PropertyId id) const {
    for (const auto& [key, value] : _properties)
        if (key == id)
            return &value;
    return nullptr;
}

// An own value hides a global one even when it is a null texture; `Sampled` then takes the
// shader's default picture and not the global's.
const PropertyValue* Material::Resolve(PropertyId id) const {
    if (const PropertyValue* own = FindOwn(id))
        return own;
    if (const PropertyValue* global = Shader::FindGlobal(id))
        return global;
    const ShaderPropertyDefault* fallback = _shader->FindDefault(id);
    return fallback ? &fallback->value : nullptr;
}

// Replacing in place keeps one entry per id, which the counting in `DrawsLikeApart` relies on. The
// revision grows even when the new value equals the old one.
void Material::Set(PropertyId id, PropertyValue value) {
    ++_revision;
    for (auto& [key, existing] : _properties)
        if (key == id) {
            existing = std::move(value);
            return;
        }
    _properties.emplace_back(id, std::move(value));
}

void Material::SetFloat(std::string_view name, float value) { Set(PropertyToId(name), value); }
void Material::SetVector(std::string_view name, const glm::vec4& value) { Set(PropertyToId(name), value); }
void Material::SetMatrix(std::string_view name, const glm::mat4& value) { Set(PropertyToId(name), value); }
void Material::SetTexture(std::string_view name, Ref<Texture> texture) {
    Set(PropertyToId(name), std::move(texture));
}
void Material::SetVectorArray(std::string_view name, std::vector<glm::vec4> values) {
    Set(PropertyToId(name), std::move(values));
}

// Globals are not asked, here or in the getters below, so a draw may use a value these methods do
// not report.
bool Material::HasProperty(std::string_view name) const {
    PropertyId id = PropertyToId(name);
    return FindOwn(id) || _shader->FindDefault(id);
}

// A vector is read through its first component: (2, 5, 0, 1) gives 2. Other kinds of value give 0.
float Material::GetFloat(std::string_view name) const {
    PropertyId id = PropertyToId(name);
    const PropertyValue* v = FindOwn(id);
    if (!v && _shader->FindDefault(id))
        v = &_shader->FindDefault(id)->value;
    if (v && std::holds_alternative<float>(*v))
        return std::get<float>(*v);
    if (v && std::holds_alternative<glm::vec4>(*v))
        return std::get<glm::vec4>(*v).x;
    return 0;
}

// The counterpart of `GetFloat`: a stored float 3 comes back as (3, 0, 0, 0), the same widening
// `Feed` does.
glm::vec4 Material::GetVector(std::string_view name) const {
    PropertyId id = PropertyToId(name);
    const PropertyValue* v = FindOwn(id);
    if (!v && _shader->FindDefault(id))
        v = &_shader->FindDefault(id)->value;
    if (v && std::holds_alternative<glm::vec4>(*v))
        return std::get<glm::vec4>(*v);
    if (v && std::holds_alternative<float>(*v))
        return glm::vec4(std::get<float>(*v), 0, 0, 0);
    return glm::vec4(0);
}

// Looks at the material's own value alone: null here does not mean a draw samples nothing, as
// `Sampled` still finds a global or default picture.
Ref<Texture> Material::GetTexture(std::string_view name) const {
    const PropertyValue* v = FindOwn(PropertyToId(name));
    if (v && std::holds_alternative<Ref<Texture>>(*v))
        return std::get<Ref<Texture>>(*v);
    return nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) {
        _keywords.emplace_back(keyword);
        // Sorted so that the order of enabling does not matter: "B" then "A" gives the same list
        // as "A" then "B", and `DrawsLikeApart` can compare the lists directly.
        std::sort(_keywords.begin(), _keywords.end());
        ++_revision;
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    if (std::erase(_keywords, std::string(keyword)) > 0)
        ++_revision;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

const ShaderProgram* Material::SetPass(int pass, uint32_t variant) { return SetPass(pass, variant, nullptr); }

// Fills `state` as well as returning the program. The stencil is taken from the argument, else
// from the material's override, else from the pass, and must be settled before
// `ClearChangesNothing` judges the state below.
const ShaderProgram& Material::ProgramFor(int pass, uint32_t variant, const StencilState* stencil,
                                          RenderState& state) {
    static const PropertyId mainTexture = PropertyToId("_MainTex");
    static const PropertyId rimPower = PropertyToId("_RimPower");
    static const PropertyId useClipRect = PropertyToId("_UseClipRect");
    static const PropertyId greyscale = PropertyToId("_Greyscale");
    state = _shader->Pass(pass).state;
    if (stencil)
        state.stencil = *stencil;
    else if (_stencil)
        state.stencil = *_stencil;
    variant |= Shader::ViewVariant();
    if (ShowsWhite(mainTexture))
        variant |= VariantUntextured;
    // The values as the uniform loop of `SetPass` feeds them pick the program; one that is not
    // a number keeps the clip and the grey in.
    auto number = [this](PropertyId id, float otherwise) {
        const PropertyValue* value = Resolve(id);
        if (!value)
            return 0.0f;
        return std::holds_alternative<float>(*value) ? std::get<float>(*value) : otherwise;
    };
    // An exact comparison: 4.0 picks the special variant, while 3.99 stays with the general
    // program, which reads the uniform.
    if (number(rimPower, 0) == 4.0f)
        variant |= VariantRimFourthPower;
    if (number(useClipRect, 1) > 0.5f)
        variant |= VariantClipRect;
    if (number(greyscale, 1) != 0.0f)
        variant |= VariantGreyscale;
    if (ClearChangesNothing(state))
        variant |= VariantClearChangesNothing;
    return _shader->Program(pass, variant, _keywords);
}

// The program is put in use before the loop, because uniforms and textures are then set for that
// program. Without a device nothing is touched.
const ShaderProgram* Material::SetPass(int pass, uint32_t variant, const StencilState* stencil) {
    if (!GraphicsDevice::IsAvailable())
        return nullptr;
    RenderState state;
    const ShaderProgram& program = ProgramFor(pass, variant, stencil, state);
    GraphicsDevice::ApplyState(state);
    program.Use();
    GraphicsDevice::CountSetPass();
    for (const UniformInfo& u : program.Uniforms()) {
        // The sampler branch writes this uniform from the size of the picture it binds; feeding it
        // here as well could overwrite that with a global, a default or zero, depending on the
        // order of uniforms. A value the material sets itself is let through.
        if (u.type == UniformType::Vec4 && u.name.ends_with("_TexelSize") && !FindOwn(u.propertyId))
            continue; // fed with its texture
        const PropertyValue* value = Resolve(u.propertyId);
        if (u.type == UniformType::Sampler2D) {
            const Ref<Texture> texture = Sampled(u.propertyId, value);
            texture->Bind(u.textureUnit);
            // A 256 by 128 picture gives (1/256, 1/128, 256, 128). The size is that of the picture
            // really bound, default ones included.
            if (u.texelSizeIndex >= 0) {
                float w = float(texture->Width()), h = float(texture->Height());
                program.Set(program.Uniforms()[size_t(u.texelSizeIndex)], glm::vec4(1 / w, 1 / h, w, h));
            }
            continue;
        }
        if (value)
            Feed(program, u, *value);
        else if (u.name.ends_with("_ST"))
            program.Set(u, glm::vec4(1, 1, 0, 0)); // a texture's scale and offset: unchanged
        else if (u.type != UniformType::Mat4)
            program.Set(u, glm::vec4(0)); // never a value left over from another material
    }
    return &program;
}

// Not const because it swaps `mainTexture` into `_properties` for the length of the call and puts
// the old value back before returning. The swap has to precede `ProgramFor`, since whether the
// main picture is white helps to pick the variant. `out` is only appended to, and stays untouched
// without a device.
bool Material::PassInputs(int pass, const StencilState* stencil, const Ref<Texture>& mainTexture,
                          std::vector<uint8_t>& out) {
    if (!GraphicsDevice::IsAvailable())
        return false;
    // The stand-in takes the main picture's place for this alone: no new revision.
    static const PropertyId mainTextureId = PropertyToId("_MainTex");
    auto ownMain = [this]() -> PropertyValue* {
        for (auto& [key, value] : _properties)
            if (key == mainTextureId)
                return &value;
        return nullptr;
    };
    // Two ways to undo the swap: `held` keeps the value that was replaced, `added` notes that an
    // entry was appended because the material had none.
    std::optional<PropertyValue> held;
    bool added = false;
    if (mainTexture) {
        if (PropertyValue* own = ownMain())
            held = std::exchange(*own, PropertyValue(mainTexture));
        else
            _properties.emplace_back(mainTextureId, mainTexture), added = true;
    }
    RenderState state;
    const ShaderProgram& program = ProgramFor(pass, VariantNone, stencil, state);
    auto append = [&out](const void* bytes, size_t size) {
        const auto* at = static_cast<const uint8_t*>(bytes);
        out.insert(out.end(), at, at + size);
    };
    // The program stands for the shader, the keywords and the variant the view and the state
    // chose, so of the state only the stencil is left.
    const ShaderProgram* chosen = &program;
    // The program and the pictures go in as addresses, so the bytes can be compared only within
    // one run and while those objects live.
    append(&chosen, sizeof chosen);
    const StencilState& s = state.stencil;
    // Written field by field, since copying the whole struct could bring in padding bytes that
    // differ between equal states.
    const uint8_t stencilBytes[] = {uint8_t(s.enabled), s.reference,         s.readMask,
                                    s.writeMask,        uint8_t(s.compare),  uint8_t(s.pass),
                                    uint8_t(s.fail),    uint8_t(s.depthFail)};
    append(stencilBytes, sizeof stencilBytes);
    bool still = true;
    for (const UniformInfo& u : program.Uniforms()) {
        const PropertyValue* value = Resolve(u.propertyId);
        // The id goes in even when no value follows, so a uniform without a value still leaves its
        // mark in the bytes.
        append(&u.propertyId, sizeof u.propertyId);
        if (u.type == UniformType::Sampler2D) {
            const Ref<Texture> texture = Sampled(u.propertyId, value);
            // A target's pixels change with what is drawn into it, under no new version.
            still = still && !dynamic_cast<const RenderTexture*>(texture.Get());
            const Texture* picture = texture.Get();
            const uint32_t version = texture->DrawnPixelsVersion();
            append(&picture, sizeof picture);
            append(&version, sizeof version);
            continue;
        }
        if (!value)
            continue;
        std::visit(
            [&](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                // A texture held by a uniform that is not a sampler: `Feed` sets nothing from it,
                // so its address is enough and no version is added.
                if constexpr (std::is_same_v<Held, Ref<Texture>>) {
                    const Texture* picture = held.Get();
                    append(&picture, sizeof picture);
                } else if constexpr (std::is_same_v<Held, std::vector<glm::vec4>> ||
                                     std::is_same_v<Held, std::vector<glm::mat4>>) {
                    // The elements themselves are copied; the bytes of the vector object would be
                    // pointers, which differ between equal arrays.
                    append(held.data(), held.size() * sizeof(held[0]));
                } else {
                    append(&held, sizeof held);
                }
            },
            *value);
    }
    if (added)
        _properties.pop_back();
    else if (held)
        *ownMain() = std::move(*held);
    return still;
}

// A property set to a null texture falls through to the shader's default just like one that was
// not set.
Ref<Texture> Material::Sampled(PropertyId id, const PropertyValue* value) const {
    if (value && std::holds_alternative<Ref<Texture>>(*value))
        if (const Ref<Texture>& texture = std::get<Ref<Texture>>(*value))
            return texture;
    return DefaultTexture(_shader->FindDefault(id));
}

// Follows the choice `Sampled` makes, then compares the picture with the one `Texture2D::White`
// returns. Pixels are not examined, so another picture that happens to be white does not count.
bool Material::ShowsWhite(PropertyId texture) const {
    const PropertyValue* value = Resolve(texture);
    if (value && std::holds_alternative<Ref<Texture>>(*value) && std::get<Ref<Texture>>(*value))
        return std::get<Ref<Texture>>(*value) == Ref<Texture>(Texture2D::White());
    return DefaultTexture(_shader->FindDefault(texture)) == Ref<Texture>(Texture2D::White());
}

bool Material::DrawsLike(const Material& other) const { return DrawsLikeApart(other, {}); }

// Equal counts and a match for each of this material's properties prove the two sets equal,
// because ids do not repeat. {A, B} against {A, C} has equal counts but fails on B; {A} against
// {A, B} fails on the count, unless B is in `apart`. A value set on one side and left to the
// shader's default on the other counts as a difference, even if both are equal.
bool Material::DrawsLikeApart(const Material& other, std::span<const PropertyId> apart) const {
    if (this == &other)
        return true;
    auto isApart = [&](PropertyId id) { return std::find(apart.begin(), apart.end(), id) != apart.end(); };
    auto compared = [&](const Material& m) {
        return size_t(std::count_if(m._properties.begin(), m._properties.end(),
                                    [&](const auto& property) { return !isApart(property.first); }));
    };
    if (_shader != other._shader || _keywords != other._keywords || RenderQueue() != other.RenderQueue() ||
        _stencil != other._stencil || compared(*this) != compared(other))
        return false;
    for (const auto& [id, value] : _properties) {
        if (isApart(id))
            continue;
        const PropertyValue* theirs = other.FindOwn(id);
        if (!theirs || !(*theirs == value))
            return false;
    }
    return true;
}

} // namespace Engine
