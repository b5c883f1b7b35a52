/*
 * Finds shaders by name and compiles their passes on demand. A process-wide registry holds the
 * named shaders, the global property values and the view variant, and fills itself with the
 * built-in shaders on the first lookup or registration. Each shader works out at construction
 * which variants its passes can respond to; Program uses that mask to avoid compiling identical
 * programs, and keeps every program it builds for the shader's lifetime.
 */
#include "engine/render/Shader.h"
#include "engine/render/ShaderNames.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/ShaderProgram.h"

#include <unordered_map>

namespace Engine {

// One cached program with the key it was built for: pass, masked variant bits and keyword list.
struct Shader::Compiled {
    int pass;
    uint32_t variant;
    std::vector<std::string> keywords;
    std::unique_ptr<ShaderProgram> program;
};

namespace {

struct Registry {
    std::unordered_map<std::string, Ref<Shader>> shaders;
    std::unordered_map<PropertyId, PropertyValue> globals;
    uint32_t viewVariant = VariantNone;
    bool builtinsAdded = false;
};

/// The defines of the variants that a pass only responds to when its own sources test them.
constexpr std::pair<uint32_t, std::string_view> OptionalVariants[] = {
    {VariantPointLights, "WF_POINT_LIGHTS"},
    {VariantLightmap, "WF_LIGHTMAP"},
    {VariantUntextured, "WF_UNTEXTURED"},
    {VariantRimFourthPower, "WF_RIM_FOURTH_POWER"},
    {VariantClipRect, "WF_CLIP_RECT"},
    {VariantGreyscale, "WF_GREYSCALE"},
    {VariantClearChangesNothing, "WF_CLEAR_CHANGES_NOTHING"},
};

Registry& TheRegistry() {
    static Registry& registry = *new Registry(); // outlives the GL context at exit
    static bool registered = [] {
        // Assigning an empty registry also clears builtinsAdded, so the next lookup creates the
        // built-in shaders again.
        StaticReset::Register("Shader.Registry", [] { TheRegistry() = {}; });
        return true;
    }();
    (void)registered;
    return registry;
}

void EnsureBuiltins() {
    auto& r = TheRegistry();
    if (r.builtinsAdded)
        return;
    // Set before the shaders are created, so a lookup made during creation returns at the check
    // above instead of recursing.
    r.builtinsAdded = true;
    for (auto& shader : BuiltinShaders::Create())
        r.shaders.emplace(shader->Name(), shader);
}

} // namespace

Shader::Shader(std::string name, std::vector<ShaderPass> passes,
               std::vector<ShaderPropertyDefault> properties, std::map<std::string, std::string> tags,
               int renderQueue)
    : _name(std::move(name)), _passes(std::move(passes)), _properties(std::move(properties)),
      _tags(std::move(tags)), _renderQueue(renderQueue) {
    if (_passes.empty())
        throw InvalidArgumentError(Format("Shader {0} has no pass", _name));
    // Ids are kept in the same order as _properties, which lets FindDefault use one index for
    // both.
    for (const auto& p : _properties)
        _propertyIds.push_back(PropertyToId(p.name));
    for (const auto& p : _passes) {
        // These two bits are always kept because the search below sees only the pass's own
        // sources. A further define tested only in a prelude would have to be added here, or
        // Program would strip its bit.
        uint32_t used = VariantInstanced | VariantSkinned; // tested by the preludes
        for (const auto& [variant, define] : OptionalVariants)
            if (p.vertexSource.find(define) != std::string::npos ||
                p.fragmentSource.find(define) != std::string::npos)
                used |= variant;
        _variantsUsed.push_back(used);
    }
}

Shader::~Shader() = default;

std::string Shader::Tag(std::string_view name) const {
    auto it = _tags.find(std::string(name));
    return it == _tags.end() ? std::string() : it->second;
}

const ShaderPropertyDefault* Shader::FindDefault(PropertyId id) const {
    for (size_t i = 0; i < _propertyIds.size(); ++i)
        if (_propertyIds[i] == id)
            return &_properties[i];
    return nullptr;
}

const ShaderProgram& Shader::Program(int pass, uint32_t variant, const std::vector<std::string>& keywords) {
    // Drops bits the pass ignores before the cache is searched. A pass that never mentions
    // WF_LIGHTMAP, asked for VariantInstanced with VariantLightmap, shares the program of
    // VariantInstanced alone.
    if (pass >= 0 && size_t(pass) < _variantsUsed.size())
        variant &= _variantsUsed[size_t(pass)];
    // Keyword lists compare in order, so {A, B} and {B, A} are compiled and cached separately.
    for (const auto& c : _compiled)
        if (c->pass == pass && c->variant == variant && c->keywords == keywords)
            return *c->program;
    const ShaderPass& p = Pass(pass);
    std::vector<std::string> defines = keywords;
    if (variant & VariantInstanced)
        defines.emplace_back("WF_INSTANCED");
    if (variant & VariantSkinned)
        defines.emplace_back("WF_SKINNED");
    for (const auto& [bit, define] : OptionalVariants)
        if (variant & bit)
            defines.emplace_back(define);
    // Every face a pass that culls back faces draws is a front, so its sources may leave out
    // what only a back face needs.
    if (p.state.cull == CullMode::Back)
        defines.emplace_back("WF_CULL_BACK");
    std::string label = p.name.empty() ? _name : _name + "/" + p.name;
    auto program = std::make_unique<ShaderProgram>(label, p.vertexSource, p.fragmentSource, defines);
    // Entries are held by pointer, so references returned earlier stay valid when the vector
    // grows.
    _compiled.push_back(std::make_unique<Compiled>(Compiled{pass, variant, keywords, std::move(program)}));
    return *_compiled.back()->program;
}

Ref<Shader> Shader::TryFind(std::string_view name) {
    EnsureBuiltins();
    auto& r = TheRegistry();
    auto it = r.shaders.find(std::string(name));
    return it == r.shaders.end() ? nullptr : it->second;
}

Ref<Shader> Shader::Find(std::string_view name) {
    auto shader = TryFind(name);
    if (!shader)
        throw InvalidArgumentError(Format("No shader is named \"{0}\"", name));
    return shader;
}

void Shader::Register(const Ref<Shader>& shader) {
    EnsureBuiltins();
    // Assignment replaces an entry of the same name, built-ins included; holders of the earlier
    // shader keep it.
    TheRegistry().shaders[shader->Name()] = shader;
}

void RegisterShaderName(std::string_view name, const Ref<Shader>& shader) {
    EnsureBuiltins();
    // The key is the given name, not the shader's own, so one shader can be found under several
    // names.
    TheRegistry().shaders[std::string(name)] = shader;
}

// Program does not read this value; it counts only where a caller passes it on in the variant
// bits.
void Shader::SetViewVariant(uint32_t variant) { TheRegistry().viewVariant = variant; }
uint32_t Shader::ViewVariant() { return TheRegistry().viewVariant; }

void Shader::SetGlobal(std::string_view name, PropertyValue value) {
    SetGlobal(PropertyToId(name), std::move(value));
}

void Shader::SetGlobal(PropertyId id, PropertyValue value) { TheRegistry().globals[id] = std::move(value); }

const PropertyValue* Shader::FindGlobal(PropertyId id) {
    auto& g = TheRegistry().globals;
    auto it = g.find(id);
    // The pointer refers to the stored value itself: a later SetGlobal for the same id shows
    // through it, and a registry reset invalidates it.
    return it == g.end() ? nullptr : &it->second;
}

// Keywords share the table of global properties, stored as floats, so a keyword and a property of
// the same name overwrite each other.
void Shader::EnableGlobalKeyword(std::string_view keyword) { SetGlobal(keyword, 1.0f); }
void Shader::DisableGlobalKeyword(std::string_view keyword) { SetGlobal(keyword, 0.0f); }

bool Shader::IsGlobalKeywordEnabled(std::string_view keyword) {
    const PropertyValue* value = FindGlobal(PropertyToId(keyword));
    // A keyword that was never set, or whose value is not a float, counts as off; so does a float
    // of 0.5 or less.
    const float* on = value ? std::get_if<float>(value) : nullptr;
    return on && *on > 0.5f;
}

} // namespace Engine
